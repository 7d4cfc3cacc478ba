/*
 * Stands in for the C library's calls on files, so that some folders of this process behave as
 * small disks. The functions under extern "C" take the C library's names; each finds the next
 * definition with Next and hands it as a callable to a helper such as WriteWithin, Measured,
 * Opened, Changed or Moved. The helper turns a path or descriptor into a link-free path, looks for
 * its disk, and then refuses, shortens or passes on the call. The list of disks is shared by all
 * threads and guarded by one lock, while an atomic count lets calls skip the lock when the list is
 * empty. No usage is stored: the files in the folder are measured afresh whenever free room is
 * needed.
 */
#include "support/emulated_disk.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <unistd.h>

namespace tavrix::test::emulated {
namespace {

namespace fs = std::filesystem;

/// What a tmpfs hands out at a time.
constexpr std::size_t kPage = 4096;

struct Disk {
    // Canonical, since DiskOf compares it with paths whose links are already resolved.
    fs::path root;
    // The whole size, used pages included; PagesFree takes off what the files hold.
    std::size_t pages = 0;
    bool readOnly = false;
};

/// Read without the lock, so that a process with no such disk pays one load a call and nothing more.
constinit std::atomic<int> gDisks{0};

// Made on first use, as is the list below, so that a call caught while other static objects are
// still being built finds both ready.
std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Disk>& Disks() {
    static std::vector<Disk> disks;
    return disks;
}

/// The call that this one stands before: the C library's own, or a sanitizer's that stands before that.
template <typename Function>
Function* Next(const char* name) {
    // RTLD_NEXT searches only the objects loaded after this one, so the result is not the function
    // defined here, which would call itself without end.
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

bool AnyDisk() {
    // Relaxed order is enough, because the list is read only under the lock; the count merely says
    // whether taking the lock is worthwhile.
    return gDisks.load(std::memory_order_relaxed) > 0;
}

int Fail(int error) {
    errno = error;
    return -1;
}

// The kernel keeps this link up to date, so it follows a file that was renamed after it was
// opened. Where the link cannot be read the path is empty, and what is not a file gives a name
// such as "pipe:[81]"; neither begins with a disk's root.
fs::path PathOf(int descriptor) {
    std::error_code error;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
}

/// Where `name` leads from `folder`, free of links: all of them, or all but the last, which a rename, a link
/// or a removal takes as it is.
fs::path Where(int folder, const char* name, bool followLast) {
    std::error_code error;
    fs::path path(name);
    // A relative name starts at the folder's descriptor, as in the "at" calls, or at the working
    // folder for AT_FDCWD.
    if (path.is_relative())
        path = (folder == AT_FDCWD ? fs::current_path(error) : PathOf(folder)) / path;
    // With a link /disk/a to /other/b, following gives /other/b and not following gives /disk/a,
    // so the two may be on different disks. A name that ends in a slash has no last part to keep
    // and is resolved whole. The weak form is needed because a file about to be made does not
    // exist yet.
    if (followLast || !path.has_filename())
        return fs::weakly_canonical(path, error);
    return fs::weakly_canonical(path.parent_path(), error) / path.filename();
}

/// The disk that holds `path`, which is absolute and free of links, or none. Called with the lock held.
Disk* DiskOf(const fs::path& path) {
    // Compares whole path components, not characters: the root /tmp/a holds /tmp/a and /tmp/a/b,
    // but not /tmp/ab. The pointer is into the vector, so it must not outlive the lock, as adding
    // or removing a disk may move the elements.
    for (Disk& disk : Disks())
        if (std::mismatch(disk.root.begin(), disk.root.end(), path.begin(), path.end()).first ==
            disk.root.end())
            return &disk;
    return nullptr;
}

// Rounds up to whole pages: 0 bytes take none, 1 and 4096 take one, and 4097 take two.
std::size_t PagesFor(std::uintmax_t bytes) {
    return static_cast<std::size_t>((bytes + kPage - 1) / kPage);
}

// Adds up the regular files by their length, so a hole in a file counts as if it were filled.
// Links are neither counted nor entered, as their targets may be elsewhere, and folders themselves
// take no pages.
std::size_t PagesUsed(const Disk& disk) {
    std::size_t pages = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(disk.root, error), end; !error && entry != end;
         entry.increment(error))
        if (entry->symlink_status(error).type() == fs::file_type::regular)
            if (const std::uintmax_t size = entry->file_size(error); !error)
                pages += PagesFor(size);
    return pages;
}

std::size_t PagesFree(const Disk& disk) {
    // A folder may already hold more than the disk's size when it is added; the smaller number
    // keeps the unsigned difference at zero instead of wrapping round.
    return disk.pages - std::min(disk.pages, PagesUsed(disk));
}

/// What a write of `size` bytes may do, at `offset` or where the file stands.
struct Room {
    // False means that the write is none of this code's concern and goes on with its full size.
    bool onDisk = false;
    // How much may be written; it counts only where `error` is 0, and may be less than was asked.
    std::size_t bytes = 0;
    int error = 0;
};

/// Called with the lock held, which is kept through the write, so that two threads never take the same page.
Room RoomFor(int descriptor, const off_t* offset, std::size_t size) {
    struct stat file {};
    // Pipes, sockets and devices take no pages, even when their names are within a disk's folder.
    // A bad descriptor also passes, so that the real call reports it.
    if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode))
        return {};
    const Disk* disk = DiskOf(PathOf(descriptor));
    if (!disk)
        return {};
    if (disk->readOnly)
        return {.onDisk = true, .error = EROFS};
    // Moving by zero from the current place changes nothing and only asks where the file stands.
    off_t start = offset ? *offset : ::lseek(descriptor, 0, SEEK_CUR);
    // In append mode the kernel writes at the end of the file, wherever the position is.
    if (!offset && (::fcntl(descriptor, F_GETFL) & O_APPEND))
        start = file.st_size;
    // The pages that the file has already, and every page still free.
    const std::uintmax_t end =
        (PagesFor(static_cast<std::uintmax_t>(file.st_size)) + PagesFree(*disk)) * kPage;
    // A negative offset counts as zero here, since the conversion to unsigned would make it
    // enormous; the real call still receives it as it was given.
    const auto from = static_cast<std::uintmax_t>(std::max<off_t>(start, 0));
    // On a disk of 4 pages, let this file have 5000 bytes (2 pages) and another file 1 page. One
    // page is free, so `end` is (2 + 1) * 4096 = 12288. A write of 10000 bytes at 5000 would reach
    // 15000, and gets 12288 - 5000 = 7288 bytes. The next one starts at 12288 and fails with
    // ENOSPC.
    if (from + size <= end)
        return {.onDisk = true, .bytes = size};
    // An empty write needs no room, so it is no error even past the end.
    if (from >= end)
        return {.onDisk = true, .error = size > 0 ? ENOSPC : 0};
    return {.onDisk = true, .bytes = static_cast<std::size_t>(end - from)};
}

/// Writes as much of `size` bytes as the disk has room for, through `write(bytes)`.
template <typename Write>
ssize_t WriteWithin(int descriptor, const off_t* offset, std::size_t size, Write write) {
    if (!AnyDisk())
        return write(size);
    // A unique_lock, because the branch for other files has to let go before it writes.
    std::unique_lock lock(Lock());
    const Room room = RoomFor(descriptor, offset, size);
    if (!room.onDisk) {
        // A pipe may block until another thread reads it, and that thread may write first.
        lock.unlock();
        return write(size);
    }
    // The lock is still held here, so the next thread's measurement sees the file as this write
    // leaves it.
    return room.error ? Fail(room.error) : write(room.bytes);
}

/// EROFS where `name` is on a disk that is read-only, else 0.
int ReadOnlyError(int folder, const char* name, bool followLast) {
    // A null name goes through to the real call, which answers for it.
    if (!AnyDisk() || name == nullptr)
        return 0;
    const std::scoped_lock lock(Lock());
    const Disk* disk = DiskOf(Where(folder, name, followLast));
    return disk && disk->readOnly ? EROFS : 0;
}

/// EROFS or EXDEV where moving or linking `from` to `to` would change a disk that is read-only or cross an
/// edge.
int MoveError(int fromFolder, const char* from, int toFolder, const char* to) {
    if (!AnyDisk())
        return 0;
    const std::scoped_lock lock(Lock());
    const Disk* source = DiskOf(Where(fromFolder, from, false));
    const Disk* target = DiskOf(Where(toFolder, to, false));
    // Tested before the edge, so a move from a read-only disk to another folder gives EROFS and
    // not EXDEV.
    if ((source && source->readOnly) || (target && target->readOnly))
        return EROFS;
    // Two ordinary paths both give a null pointer, which are equal, and pass on to the real call.
    // A disk and an ordinary folder differ just as two disks do.
    return source != target ? EXDEV : 0;
}

bool OpensForWriting(int flags) {
    // The access mode is a number within a mask, not a set of separate bits, so it is compared and
    // not tested. Making or emptying a file changes the disk even when the descriptor is then only
    // for reading.
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
}

bool TakesMode(int flags) {
    // O_TMPFILE contains the bit of O_DIRECTORY, so the whole value must match; testing for any
    // common bit would take a plain O_DIRECTORY for it and read an argument that the caller never
    // gave.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// A template because statvfs and statvfs64 fill distinct types whose fields have the same names.
// It overwrites the sizes that the real file system gave and leaves the other fields, file counts
// among them, as they were.
template <typename Numbers>
void Describe(const Disk& disk, Numbers& numbers) {
    numbers.f_bsize = numbers.f_frsize = kPage;
    numbers.f_blocks = disk.pages;
    numbers.f_bfree = numbers.f_bavail = PagesFree(disk);
    if (disk.readOnly)
        numbers.f_flag |= ST_RDONLY;
}

// The real call has already run as the first argument, so `numbers` is filled by the time it is
// changed. After a failure it is not touched. The path comes as a callable so that links are
// resolved only when there is a disk.
template <typename Numbers>
int Measured(int result, auto where, Numbers& numbers) {
    if (result != 0 || !AnyDisk())
        return result;
    const std::scoped_lock lock(Lock());
    if (const Disk* disk = DiskOf(where()))
        Describe(*disk, numbers);
    return result;
}

// Opening follows a link in the last place, so the disk that counts is the one the link leads to.
int Opened(int folder, const char* name, int flags, mode_t mode, auto open) {
    if (OpensForWriting(flags))
        if (const int error = ReadOnlyError(folder, name, true))
            return Fail(error);
    return open(mode);
}

FILE* OpenedStream(const char* name, const char* how, auto open) {
    // Of the modes, "r" and "rb" pass unchecked, while "w", "ab" and "r+" ask for writing.
    if (std::string_view(how).find_first_of("wa+") != std::string_view::npos)
        if (const int error = ReadOnlyError(AT_FDCWD, name, true)) {
            errno = error;
            return nullptr;
        }
    return open(name, how);
}

int Changed(int folder, const char* name, bool followLast, auto change) {
    if (const int error = ReadOnlyError(folder, name, followLast))
        return Fail(error);
    return change();
}

int Moved(int fromFolder, const char* from, int toFolder, const char* to, auto move) {
    if (const int error = MoveError(fromFolder, from, toFolder, to))
        return Fail(error);
    return move();
}

}  // namespace

void AddDisk(const fs::path& root, std::size_t bytes) {
    const std::scoped_lock lock(Lock());
    // Part of a page is dropped: 10000 bytes make a disk of 2 pages, 8192 bytes.
    Disks().push_back({.root = fs::weakly_canonical(root), .pages = bytes / kPage});
    gDisks.fetch_add(1);
}

void MakeReadOnly(const fs::path& root) {
    const std::scoped_lock lock(Lock());
    // Looks up the disk that holds the path, so a folder within the disk serves as well as its
    // root. An unknown path changes nothing.
    if (Disk* disk = DiskOf(fs::weakly_canonical(root)))
        disk->readOnly = true;
}

void RemoveDisk(const fs::path& root) {
    const std::scoped_lock lock(Lock());
    const fs::path canonical = fs::weakly_canonical(root);
    // Unlike MakeReadOnly, this needs the root itself; a folder within the disk removes nothing.
    // The files stay where they are.
    if (std::erase_if(Disks(), [&](const Disk& disk) { return disk.root == canonical; }) > 0)
        gDisks.fetch_sub(1);
}

}  // namespace tavrix::test::emulated

// The calls caught, each passed on to the one that it stands before.
using namespace tavrix::test::emulated;

// The static pointer makes the lookup happen once for each caught function, on its first call, and
// decltype gives it the exact type of the function of that name.
#define TAVRIX_NEXT(name) static auto* const next = Next<decltype(::name)>(#name)

// The mode that a call which may make a file gives after its flags.
#define TAVRIX_MODE_AFTER(flags)                            \
    mode_t mode = 0;                                        \
    if (TakesMode(flags)) {                                 \
        va_list rest;                                       \
        va_start(rest, flags);                              \
        mode = static_cast<mode_t>(va_arg(rest, unsigned)); \
        va_end(rest);                                       \
    }

extern "C" {

ssize_t write(int descriptor, const void* data, std::size_t size) {
    TAVRIX_NEXT(write);
    return WriteWithin(descriptor, nullptr, size,
                       [&](std::size_t bytes) { return next(descriptor, data, bytes); });
}

ssize_t pwrite(int descriptor, const void* data, std::size_t size, off_t offset) {
    TAVRIX_NEXT(pwrite);
    return WriteWithin(descriptor, &offset, size,
                       [&](std::size_t bytes) { return next(descriptor, data, bytes, offset); });
}

ssize_t pwrite64(int descriptor, const void* data, std::size_t size, off64_t offset) {
    TAVRIX_NEXT(pwrite64);
    // WriteWithin takes the address of an off_t, so the offset is put in one first; the real call
    // gets the original.
    const off_t at = offset;
    return WriteWithin(descriptor, &at, size,
                       [&](std::size_t bytes) { return next(descriptor, data, bytes, offset); });
}

ssize_t writev(int descriptor, const struct iovec* parts, int count) {
    TAVRIX_NEXT(writev);
    std::size_t size = 0;
    for (int part = 0; part < count; ++part)
        size += parts[part].iov_len;
    return WriteWithin(descriptor, nullptr, size, [&](std::size_t bytes) {
        // When everything fits, the caller's own array goes on without a copy.
        if (bytes == size)
            return next(descriptor, parts, count);
        // What fits, in the parts' order.
        std::vector<iovec> fitting;
        // Parts of 3000 and 3000 bytes with room for 4096 become 3000 and 1096. The loop stops
        // once the room is used up, so later parts are left out, and the caller learns from the
        // short count where to go on.
        for (int part = 0; part < count && bytes > 0; ++part) {
            fitting.push_back({parts[part].iov_base, std::min(bytes, parts[part].iov_len)});
            bytes -= fitting.back().iov_len;
        }
        return next(descriptor, fitting.data(), static_cast<int>(fitting.size()));
    });
}

int statvfs(const char* name, struct statvfs* numbers) noexcept {
    TAVRIX_NEXT(statvfs);
    return Measured(
        next(name, numbers), [&] { return Where(AT_FDCWD, name, true); }, *numbers);
}

int statvfs64(const char* name, struct statvfs64* numbers) noexcept {
    TAVRIX_NEXT(statvfs64);
    return Measured(
        next(name, numbers), [&] { return Where(AT_FDCWD, name, true); }, *numbers);
}

int fstatvfs(int descriptor, struct statvfs* numbers) noexcept {
    TAVRIX_NEXT(fstatvfs);
    return Measured(
        next(descriptor, numbers), [&] { return PathOf(descriptor); }, *numbers);
}

int fstatvfs64(int descriptor, struct statvfs64* numbers) noexcept {
    TAVRIX_NEXT(fstatvfs64);
    return Measured(
        next(descriptor, numbers), [&] { return PathOf(descriptor); }, *numbers);
}

int open(const char* name, int flags, ...) {
    TAVRIX_NEXT(open);
    TAVRIX_MODE_AFTER(flags);
    // The mode is 0 when the flags call for none, and the real call then ignores it.
    return Opened(AT_FDCWD, name, flags, mode, [&](mode_t given) { return next(name, flags, given); });
}

int open64(const char* name, int flags, ...) {
    TAVRIX_NEXT(open64);
    TAVRIX_MODE_AFTER(flags);
    return Opened(AT_FDCWD, name, flags, mode, [&](mode_t given) { return next(name, flags, given); });
}

int openat(int folder, const char* name, int flags, ...) {
    TAVRIX_NEXT(openat);
    TAVRIX_MODE_AFTER(flags);
    return Opened(folder, name, flags, mode, [&](mode_t given) { return next(folder, name, flags, given); });
}

int openat64(int folder, const char* name, int flags, ...) {
    TAVRIX_NEXT(openat64);
    TAVRIX_MODE_AFTER(flags);
    return Opened(folder, name, flags, mode, [&](mode_t given) { return next(folder, name, flags, given); });
}

int creat(const char* name, mode_t mode) {
    TAVRIX_NEXT(creat);
    // These flags only steer the check for a read-only disk; the real creat sets its own.
    return Opened(AT_FDCWD, name, O_CREAT | O_WRONLY, mode, [&](mode_t given) { return next(name, given); });
}

int creat64(const char* name, mode_t mode) {
    TAVRIX_NEXT(creat64);
    return Opened(AT_FDCWD, name, O_CREAT | O_WRONLY, mode, [&](mode_t given) { return next(name, given); });
}

// The C library opens these streams within itself, out of reach of the calls above.
FILE* fopen(const char* name, const char* how) {
    TAVRIX_NEXT(fopen);
    return OpenedStream(name, how, next);
}

FILE* fopen64(const char* name, const char* how) {
    TAVRIX_NEXT(fopen64);
    return OpenedStream(name, how, next);
}

int access(const char* name, int how) noexcept {
    TAVRIX_NEXT(access);
    // Only the question about writing depends on the disk being read-only; asking whether a file
    // exists or can be read goes straight on.
    return (how & W_OK) ? Changed(AT_FDCWD, name, true, [&] { return next(name, how); }) : next(name, how);
}

int faccessat(int folder, const char* name, int how, int flags) noexcept {
    TAVRIX_NEXT(faccessat);
    const auto ask = [&] { return next(folder, name, how, flags); };
    // The caller's flag decides whether the link or its target is asked about, so the disk is
    // sought for the same one.
    return (how & W_OK) ? Changed(folder, name, !(flags & AT_SYMLINK_NOFOLLOW), ask) : ask();
}

int euidaccess(const char* name, int how) noexcept {
    TAVRIX_NEXT(euidaccess);
    return (how & W_OK) ? Changed(AT_FDCWD, name, true, [&] { return next(name, how); }) : next(name, how);
}

int eaccess(const char* name, int how) noexcept {
    TAVRIX_NEXT(eaccess);
    return (how & W_OK) ? Changed(AT_FDCWD, name, true, [&] { return next(name, how); }) : next(name, how);
}

int rename(const char* from, const char* to) noexcept {
    TAVRIX_NEXT(rename);
    return Moved(AT_FDCWD, from, AT_FDCWD, to, [&] { return next(from, to); });
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    TAVRIX_NEXT(renameat);
    return Moved(fromFolder, from, toFolder, to, [&] { return next(fromFolder, from, toFolder, to); });
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept {
    TAVRIX_NEXT(renameat2);
    return Moved(fromFolder, from, toFolder, to, [&] { return next(fromFolder, from, toFolder, to, flags); });
}

int link(const char* from, const char* to) noexcept {
    TAVRIX_NEXT(link);
    return Moved(AT_FDCWD, from, AT_FDCWD, to, [&] { return next(from, to); });
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    TAVRIX_NEXT(linkat);
    return Moved(fromFolder, from, toFolder, to, [&] { return next(fromFolder, from, toFolder, to, flags); });
}

int unlink(const char* name) noexcept {
    TAVRIX_NEXT(unlink);
    // Removing a name takes a link itself and not its target, hence no following of the last part.
    return Changed(AT_FDCWD, name, false, [&] { return next(name); });
}

int unlinkat(int folder, const char* name, int flags) noexcept {
    TAVRIX_NEXT(unlinkat);
    return Changed(folder, name, false, [&] { return next(folder, name, flags); });
}

int remove(const char* name) noexcept {
    TAVRIX_NEXT(remove);
    return Changed(AT_FDCWD, name, false, [&] { return next(name); });
}

int rmdir(const char* name) noexcept {
    TAVRIX_NEXT(rmdir);
    return Changed(AT_FDCWD, name, false, [&] { return next(name); });
}

int mkdir(const char* name, mode_t mode) noexcept {
    TAVRIX_NEXT(mkdir);
    return Changed(AT_FDCWD, name, false, [&] { return next(name, mode); });
}

int mkdirat(int folder, const char* name, mode_t mode) noexcept {
    TAVRIX_NEXT(mkdirat);
    return Changed(folder, name, false, [&] { return next(folder, name, mode); });
}

int truncate(const char* name, off_t size) noexcept {
    TAVRIX_NEXT(truncate);
    // Follows links, as the real call changes the target. A file lengthened this way counts at its
    // new length when PagesUsed next measures the disk.
    return Changed(AT_FDCWD, name, true, [&] { return next(name, size); });
}

int truncate64(const char* name, off64_t size) noexcept {
    TAVRIX_NEXT(truncate64);
    return Changed(AT_FDCWD, name, true, [&] { return next(name, size); });
}

}  // extern "C"
