#include "app/DataFolderLog.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vexla::app {

std::string DataFolderLogPath(const std::string& dataDir) { return (fs::path(dataDir) / "vexla-tables.log").string(); }

bool OpenDataFolderLog(const std::string& dataDir, LogFile& log, std::string* error) {
    const std::string path = DataFolderLogPath(dataDir);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A failed rotation only means the log goes on growing for a while: still open it.
    if (!ec && size > kMaxDataFolderLogBytes) fs::rename(path, path + ".1", ec);
    return log.Open(path, error, LogFile::Kind::DataFolderFile);
}

}  // namespace vexla::app
