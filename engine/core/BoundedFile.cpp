#include "engine/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string BoundedFile::SizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string BoundedFile::Read(const std::string& path, std::size_t maxBytes, std::string_view what) {
  const std::string name = std::string(what) + " '" + path + "'";
  // NOTE: O_NONBLOCK so that opening a FIFO returns at once instead of waiting for a writer; the
  // kind is then checked on the open descriptor, so nothing can be swapped in between.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) throw BoundedFileError("cannot read " + name + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) throw BoundedFileError("cannot read " + name + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw BoundedFileError(name + " is " + KindOf(st.st_mode) + ", not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    throw BoundedFileError(name + " is " + std::to_string(st.st_size) + " bytes; the largest read is " +
                           SizeText(maxBytes));
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw BoundedFileError("cannot read " + name + ": " + std::strerror(errno));
    }
    if (n == 0) break;
    // A file still growing while it is read is held to the same limit.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
      throw BoundedFileError(name + " grew past " + SizeText(maxBytes) + " while it was read; the largest read is " +
                             SizeText(maxBytes));
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace engine
