#pragma once
// `--dump-prefs`: every stored key with its value, one "key<TAB>value" line each, sorted by
// key. Backslashes, tabs and line breaks inside keys or values are written as \\, \t, \n
// and \r, other control characters (NUL, escape, ...) as \xHH, so that every entry stays
// on one line, nothing reaches the terminal raw and the output reads back unambiguously.
#include <iosfwd>
#include <string>

#include "platform/Platform.h"

namespace vexla::app {

std::string EscapeForLine(const std::string& text);

void WritePrefs(const IPreferenceStore& store, std::ostream& out);

}  // namespace vexla::app
