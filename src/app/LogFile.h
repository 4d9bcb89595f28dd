#pragma once
// `--log FILE`: while open, every diagnostic line is appended to the file (and flushed at
// once, so a crash loses nothing) instead of going to stderr.
#include <cstdio>
#include <string>

#include "platform/Log.h"

namespace vexla::app {

class LogFile {
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // What is opened: a file the user named (followed through links, a terminal or a FIFO
    // that a program reads will do), or a file of the data folder (a regular file only,
    // never through a link).
    enum class Kind { Named, DataFolderFile };
    // Opens (creating if needed) the file for appending and installs the log sink. Never
    // waits: a FIFO without a reader is refused. False, with the reason in *error, if the
    // file cannot be opened.
    bool Open(const std::string& path, std::string* error, Kind kind = Kind::Named);
    bool IsOpen() const { return file != nullptr; }
    // Closes the file; lines go where they went before Open.
    void Close();

private:
    std::FILE* file = nullptr;
    LogSink previous;
};

}  // namespace vexla::app
