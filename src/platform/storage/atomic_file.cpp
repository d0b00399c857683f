#include "platform/storage/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>

#include "platform/host/browser_page.h"

namespace engine {
namespace {

std::string errorText(int code) { return std::error_code(code, std::generic_category()).message(); }

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes the descriptor when it goes out of scope, unless released first.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  /// Closes now and reports the result, which for a written file can carry a late write error.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

// Creates a fresh temporary file beside the target. The name holds the process
// id and a counter so that concurrent writers never share one; O_EXCL makes
// sure we never write into a file someone else made.
int createTemporary(const std::string& directory, const std::string& name, std::string* temporaryPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporaryPath = directory + "/." + name + "." + std::to_string(::getpid()) + "." +
                     std::to_string(counter.fetch_add(1)) + ".tmp";
    const int fd = ::open(temporaryPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Makes the rename itself durable. Some filesystems cannot flush a directory;
// the new contents are in place either way, so this is best effort.
void syncDirectory(const std::string& directory) {
  FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

// Removes temporaries of `name` that a writer killed mid-save left behind:
// those of processes that no longer exist. A live writer's (another copy of
// the game, or this process) is left alone.
void removeStaleTemporaries(const std::string& directory, const std::string& name) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  const std::string prefix = "." + name + ".";
  const pid_t self = ::getpid();
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view file = entry->d_name;
    if (!file.starts_with(prefix) || !file.ends_with(".tmp")) continue;
    // ".<name>.<pid>.<counter>.tmp"
    std::string_view rest = file.substr(prefix.size(), file.size() - prefix.size() - 4);
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0) continue;
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + dot, pid);
    if (ec != std::errc() || end != rest.data() + dot || pid <= 0 || pid == self) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

Status writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string name = fileNameOf(path);
  if (name.empty() || name == "." || name == "..") return Error{"cannot write \"" + path + "\": not a file name"};
  const std::string directory = directoryOf(path);
  // The rename below would replace whatever stands at `path`: a device
  // (a screenshot sent to /dev/null), a pipe or a directory is not ours to replace.
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode))
    return Error{"cannot replace " + path + ": it is not a regular file; it is left as it is"};

  std::string temporary;
  FileDescriptor file(createTemporary(directory, name, &temporary));
  if (!file.valid()) {
    return Error{"cannot create a temporary file in " + directory + ": " + errorText(errno)};
  }
  auto discard = [&](const std::string& step) {
    const int code = errno;
    if (file.valid()) file.close();
    ::unlink(temporary.c_str());
    return Error{"cannot " + step + " " + temporary + ": " + errorText(code)};
  };
  if (!writeAll(file.get(), bytes)) return discard("write");
  if (::fsync(file.get()) != 0) return discard("flush");
  if (file.close() != 0) return discard("close");
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    return Error{"cannot replace " + path + ": " + errorText(code)};
  }
  syncDirectory(directory);
  removeStaleTemporaries(directory, name);
  persistDataDir();
  return {};
}

Result<std::vector<uint8_t>> readFileBytes(const std::string& path, size_t maxBytes, ReadFault* fault) {
  ReadFault ignored = ReadFault::None;
  ReadFault& kind = fault ? *fault : ignored;
  kind = ReadFault::CannotRead;
  // Non-blocking so that a FIFO in the file's place cannot stall the open.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) {
    return Error{"cannot open " + path + ": " + errorText(errno)};
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    return Error{"cannot inspect " + path + ": " + errorText(errno)};
  }
  if (!S_ISREG(info.st_mode)) {
    return Error{path + (S_ISDIR(info.st_mode) ? " is a directory" : " is not a regular file")};
  }
  const auto tooLarge = [&] {
    kind = ReadFault::Refused;
    return Error{path + " is larger than the " + std::to_string(maxBytes) + " bytes allowed"};
  };
  if (uint64_t(info.st_size) > maxBytes) return tooLarge();

  // The size may change under us, so read to the end and look one byte past the cap.
  std::vector<uint8_t> bytes(size_t(info.st_size));
  size_t done = 0;
  while (true) {
    if (done == bytes.size()) {
      if (done >= maxBytes) {
        uint8_t extra = 0;
        ssize_t n;
        do n = ::read(file.get(), &extra, 1);
        while (n < 0 && errno == EINTR);
        if (n > 0) return tooLarge();
        if (n == 0) break;
        return Error{"cannot read " + path + ": " + errorText(errno)};
      }
      bytes.resize(std::min(std::max<size_t>(done * 2, 4096), maxBytes));
    }
    const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      return Error{"cannot read " + path + ": " + errorText(errno)};
    }
    if (n == 0) break;
    done += size_t(n);
  }
  bytes.resize(done);
  kind = ReadFault::None;
  return bytes;
}

namespace {
// What this process last made durable at each path it saved with
// writeFileIfChanged: bytes it wrote and synced itself, so skipping a write
// of the same bytes skips nothing that is not on disk yet.
struct DurableFiles {
  std::mutex lock;
  std::map<std::string, std::vector<uint8_t>, std::less<>> bytes;
};
DurableFiles& durableFiles() {
  static DurableFiles files;
  return files;
}
}  // namespace

Status writeFileIfChanged(const std::string& path, std::span<const uint8_t> bytes) {
  DurableFiles& durable = durableFiles();
  {
    std::lock_guard<std::mutex> hold(durable.lock);
    auto it = durable.bytes.find(path);
    if (it != durable.bytes.end() && std::equal(it->second.begin(), it->second.end(), bytes.begin(), bytes.end())) {
      // Still what was saved (nobody replaced or removed it since)?
      Result<std::vector<uint8_t>> now = readFileBytes(path, bytes.size());
      if (now && std::equal(now->begin(), now->end(), bytes.begin(), bytes.end())) return {};
    }
  }
  Status written = writeFileAtomically(path, bytes);
  std::lock_guard<std::mutex> hold(durable.lock);
  if (written)
    durable.bytes.insert_or_assign(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  else
    durable.bytes.erase(path);
  return written;
}

}  // namespace engine
