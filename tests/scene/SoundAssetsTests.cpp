// The shipped sounds: every id the scene loads from "sounds/" is an Ogg Vorbis file in
// assets/sounds/, mono at 44.1 kHz and short; every fact a quiz can ask has its spoken
// sentence in assets/chant/, mono Ogg Vorbis of sentence length.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SceneValues.h"
#include "quiz/QuestionManager.h"
#include "quiz/QuizSceneValues.h"
#include "scene/SceneBuilder.h"

namespace vexla {
namespace {

std::string AssetsDir() {
    const char* dir = std::getenv("VEXLA_ASSETS");
    return dir ? dir : "";
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint64_t LittleEndian(const std::vector<unsigned char>& bytes, size_t at, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
    return value;
}

// What the Vorbis identification header and the last Ogg page say about a stream.
struct OggVorbisInfo {
    bool ok = false;
    std::string problem;
    int channels = 0;
    uint32_t sampleRate = 0;
    double seconds = 0;
};

OggVorbisInfo Inspect(const std::vector<unsigned char>& f) {
    OggVorbisInfo info;
    // First page: "OggS", version 0, the beginning-of-stream flag, then the segment table;
    // its first packet is the identification header "\x01vorbis".
    if (f.size() < 28 || std::string(f.begin(), f.begin() + 4) != "OggS") {
        info.problem = "does not start with OggS";
        return info;
    }
    if (f[4] != 0 || (f[5] & 0x02) == 0) {
        info.problem = "first page is not the start of an Ogg stream";
        return info;
    }
    const size_t packet = 27 + size_t(f[26]);
    if (f.size() < packet + 16 || f[packet] != 0x01 || std::string(f.begin() + packet + 1, f.begin() + packet + 7) != "vorbis") {
        info.problem = "the Ogg stream is not Vorbis";
        return info;
    }
    info.channels = f[packet + 11];
    info.sampleRate = static_cast<uint32_t>(LittleEndian(f, packet + 12, 4));

    // The last page carries the end-of-stream flag and the granule position, which for
    // Vorbis is the number of samples per channel in the whole stream.
    size_t last = std::string::npos;
    for (size_t at = f.size() >= 27 ? f.size() - 27 : 0; at > 0; --at)
        if (f[at] == 'O' && f[at + 1] == 'g' && f[at + 2] == 'g' && f[at + 3] == 'S') {
            last = at;
            break;
        }
    if (last == std::string::npos || (f[last + 5] & 0x04) == 0) {
        info.problem = "no end-of-stream page (truncated file?)";
        return info;
    }
    if (info.sampleRate > 0) info.seconds = double(LittleEndian(f, last + 6, 8)) / info.sampleRate;
    info.ok = true;
    return info;
}

TEST(SoundAssets, EverySoundEffectIsAShortMonoOggVorbisFile) {
    ASSERT_FALSE(AssetsDir().empty()) << "VEXLA_ASSETS must name the assets folder";
    ASSERT_FALSE(SceneBuilder::SoundEffectIds().empty());
    for (const char* id : SceneBuilder::SoundEffectIds()) {
        SCOPED_TRACE(id);
        const std::string path = AssetsDir() + "/sounds/" + id + ".ogg";
        const auto bytes = ReadFile(path);
        if (bytes.empty()) {
            ADD_FAILURE() << path << " is missing or empty";
            continue;
        }
        const OggVorbisInfo info = Inspect(bytes);
        if (!info.ok) {
            ADD_FAILURE() << path << ": " << info.problem;
            continue;
        }
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.sampleRate, 44100u);
        EXPECT_GE(info.seconds, 0.05);
        EXPECT_LE(info.seconds, 0.8);
    }
}

// The resource the Talk-and-Learn view plays for a question: the identifier's piece before
// "=" and its answer, 7x8=?,56 giving chant/7x8equals56.
std::string ChantResourceOf(const std::string& identifier) {
    const size_t comma = identifier.find(',');
    const std::string answer = identifier.substr(comma + 1, identifier.find(',', comma + 1) - comma - 1);
    return "chant/" + identifier.substr(0, identifier.find('=')) + "equals" + answer;
}

// Every question the engine makes from the shipped quiz values when every table on offer is
// selected has its sentence, and so has every fact from 1 x 1 to 12 x 12 whatever the values.
TEST(SoundAssets, EveryFactOfTheSceneDataHasASpokenSentence) {
    ASSERT_FALSE(AssetsDir().empty()) << "VEXLA_ASSETS must name the assets folder";
    const auto json = ReadFile(AssetsDir() + "/scene/quiz.json");
    ASSERT_FALSE(json.empty()) << "assets/scene/quiz.json is missing";
    const SceneValues values = SceneValues::Parse(std::string(json.begin(), json.end()), "scene/quiz.json");
    std::vector<int> allTables(12);
    std::iota(allTables.begin(), allTables.end(), 1);
    const std::vector<int> tables = values.GetIntList("sourceTables", allTables);
    QuestionManager engine(QuizSceneValues::FromSceneValues(values));
    ASSERT_FALSE(values.HasErrors()) << "assets/scene/quiz.json has errors (see the log)";

    engine.selectedTables = tables;
    engine.GenerateQuestions();
    std::vector<QuestionSource> questions = engine.generatedQuestions;
    for (int a = 1; a <= 12; ++a)
        for (int b = 1; b <= 12; ++b) questions.push_back(QuestionSource::Make(a, b));
    for (const QuestionSource& question : questions) {
        const std::string path = AssetsDir() + "/" + ChantResourceOf(question.identifier) + ".ogg";
        SCOPED_TRACE(question.identifier);
        const auto bytes = ReadFile(path);
        if (bytes.empty()) {
            ADD_FAILURE() << path << " is missing or empty";
            continue;
        }
        const OggVorbisInfo info = Inspect(bytes);
        if (!info.ok) {
            ADD_FAILURE() << path << ": " << info.problem;
            continue;
        }
        EXPECT_EQ(info.channels, 1) << path;
        EXPECT_GE(info.seconds, 1.0) << path;
        EXPECT_LE(info.seconds, 6.0) << path;
    }
}

TEST(SoundAssets, ChantResourceComesFromTheQuestionIdentifier) {
    EXPECT_EQ(ChantResourceOf("7x8=?,56"), "chant/7x8equals56");
    EXPECT_EQ(ChantResourceOf("7x8=?,56,TAL"), "chant/7x8equals56");
    EXPECT_EQ(ChantResourceOf(QuestionSource::Make(12, 12).identifier), "chant/12x12equals144");
}

// The inspector itself rejects what the check above must catch.
TEST(SoundAssets, InspectorRejectsFilesThatAreNotCompleteOggVorbis) {
    const auto real = ReadFile(AssetsDir() + "/sounds/short_click.ogg");
    ASSERT_FALSE(real.empty());
    ASSERT_TRUE(Inspect(real).ok);

    const std::string wav = "RIFF....WAVEfmt ";
    std::vector<unsigned char> notOgg(wav.begin(), wav.end());
    notOgg.resize(64, 0);
    EXPECT_EQ(Inspect(notOgg).problem, "does not start with OggS");

    // Cut after the first page: the end-of-stream page is gone.
    size_t firstPage = 27 + real[26];
    for (size_t i = 0; i < real[26]; ++i) firstPage += real[27 + i];
    std::vector<unsigned char> truncated(real.begin(), real.begin() + firstPage);
    EXPECT_EQ(Inspect(truncated).problem, "no end-of-stream page (truncated file?)");

    std::vector<unsigned char> notVorbis = real;
    notVorbis[27 + real[26] + 1] = 'X';
    EXPECT_EQ(Inspect(notVorbis).problem, "the Ogg stream is not Vorbis");
}

}  // namespace
}  // namespace vexla
