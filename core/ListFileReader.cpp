#include "ListFileReader.h"

#include "ListBlockParser.h"
#include "TakeoffList.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tarvello {

namespace {

constexpr std::size_t BlockSize = 1 << 20;

bool runFile(int fd, ListBlockParser &parser)
{
    std::string block(BlockSize, '\0');
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return parser.fatal(std::string("读取文件失败：") + std::strerror(errno), 0);
        }
        if (got == 0)
            return parser.finish();
        if (!parser.feed(std::string_view(block.data(), static_cast<std::size_t>(got))))
            return false;
    }
}

} // namespace

bool ListFileReader::readFile(const std::string &path, std::vector<std::string> &extraColumns,
                              const LineSink &onLine, const ProblemSink &onProblem,
                              const HeaderSink &onHeader)
{
    ListBlockParser parser(extraColumns, onLine, onProblem, onHeader);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return parser.fatal(error == ENOENT ? std::string("找不到文件")
                            : error == EACCES
                                ? std::string("没有读取权限")
                                : std::string("无法打开文件：") + std::strerror(error),
                            0);
    }
    const bool ok = runFile(fd, parser);
    ::close(fd);
    return ok;
}

bool ListFileReader::read(std::istream &in, std::vector<std::string> &extraColumns,
                          const LineSink &onLine, const ProblemSink &onProblem,
                          const HeaderSink &onHeader)
{
    ListBlockParser parser(extraColumns, onLine, onProblem, onHeader);
    std::string block(BlockSize, '\0');
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > 0 && !parser.feed(std::string_view(block.data(), got)))
            return false;
    }
    if (in.bad())
        return parser.fatal("读取文件失败", 0);
    return parser.finish();
}

bool ListFileReader::readBytes(std::string_view bytes, std::vector<std::string> &extraColumns,
                               const LineSink &onLine, const ProblemSink &onProblem,
                               const HeaderSink &onHeader)
{
    ListBlockParser parser(extraColumns, onLine, onProblem, onHeader);
    return parser.feed(bytes) && parser.finish();
}

bool ListFileReader::readList(const std::string &path, TakeoffList &list,
                              const ProblemSink &onProblem)
{
    list.clear();
    std::vector<std::string> extraColumns;
    const bool ok = readFile(
        path, extraColumns,
        [&list](long long, TakeoffLine &&line, const LineFigures &figures) {
            list.append(std::move(line), figures);
        },
        onProblem);
    if (!ok) {
        list.clear();
        return false;
    }
    list.setExtraColumns(std::move(extraColumns));
    return true;
}

} // namespace tarvello
