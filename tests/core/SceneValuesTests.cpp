// The reusable loader of scene values: typed getters with defaults, nested sets, and errors
// that name the file and the path.
#include "core/SceneValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace vexla {
namespace {

TEST(SceneValuesTest, GettersOfTheReusableLoader) {
    LogCapture log;
    const SceneValues values = SceneValues::Parse(
        R"({"n": 3, "whole": 4.0, "f": 0.5, "b": true, "s": "hi", "list": ["a", "b"], "floats": [1, 2.5],
            "nested": {"deep": {"k": "x"}}})",
        "scene/test.json");
    EXPECT_TRUE(values.IsLoaded());
    EXPECT_EQ(values.GetInt("n", 0), 3);
    EXPECT_EQ(values.GetInt("whole", 0), 4);
    EXPECT_EQ(values.GetInt("absent", 9), 9);
    EXPECT_FLOAT_EQ(values.GetFloat("f", 0), 0.5f);
    EXPECT_FLOAT_EQ(values.GetFloat("n", 0), 3.0f);
    EXPECT_TRUE(values.GetBool("b", false));
    EXPECT_EQ(values.GetString("s", ""), "hi");
    EXPECT_EQ(values.GetStringList("list", {}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(values.GetFloatList("floats", {}), (std::vector<float>{1, 2.5f}));
    auto nested = values.GetObject("nested");
    ASSERT_TRUE(nested);
    auto deep = nested->GetObject("deep");
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->GetString("k", ""), "x");
    EXPECT_EQ(values.ErrorCount(), 0);

    // Errors in nested sets name their path and count for the whole file.
    EXPECT_EQ(deep->GetInt("k", 5), 5);
    EXPECT_EQ(values.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("Scene values file scene/test.json: nested.deep.k: expected an integer, found \"x\""));
    EXPECT_EQ(values.GetString("n", "d"), "d");
    EXPECT_EQ(values.GetInt("f", 1, {.min = 0, .max = 10}), 1);
    EXPECT_FALSE(values.GetObject("s").has_value());
    EXPECT_EQ(values.ErrorCount(), 4);
}

}  // namespace
}  // namespace vexla
