/*
 * Runs the platform layer against real memory, files and system calls. Most file tests take the
 * same path: they write old content with ReplaceFile, make the place difficult by filling the
 * disk, taking permissions away or putting a link there, and replace the file again. They then
 * read the content back and list the folder, to show that the old or the new content is whole and
 * that no temporary file stays. ScratchDirectory gives a folder to work in, and SmallDisk a place
 * whose free room can be set to the byte.
 */
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <numeric>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/memory.h"
#include "platform/numbers.h"
#include "platform/profile.h"
#include "platform/text_codec.h"
#include "support/sandbox.h"
#include "support/small_disk.h"

namespace tavrix {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

// A directory iterator promises no order, so the bare names are sorted to let a test compare them
// as a list.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

Bytes Filled(std::size_t size, char byte) {
    return Bytes(size, static_cast<std::uint8_t>(byte));
}

// The sanitizers bring an allocator of their own, which maps and holds back freed blocks as it sees fit, so
// what is measured here is glibc's, in the builds that have it.
#if !defined(__SANITIZE_ADDRESS__)
TEST(Memory, ABlockLargerThanTheSystemsMappingThresholdIsTakenAgainWithoutFaultingItsPagesIn) {
    // 48 MB, above the 32 MB past which glibc maps every block apart; a command's arrays on a large drawing.
    constexpr std::size_t kBytes = std::size_t{48} << 20;
    // This comes to 12288 pages of 4096 bytes, so the limit of a tenth below is 1228 faults.
    constexpr long kPages = kBytes / 4096;
    // Has to come before the first block is taken, because the freeing of that block is what it
    // must affect.
    KeepFreedMemory();
    // Pages the process has had to fault in so far.
    const auto pagesFaultedIn = [] {
        // Minor faults are served without reading a disk and major ones with it; both count as
        // pages brought in.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    };
    // Filling the vector writes to every page, and the sum, which equals kBytes when every byte is
    // 1, makes use of what was written. The block is freed on return.
    const auto touch = [] {
        std::vector<char> block(kBytes, 1);
        return std::accumulate(block.begin(), block.end(), 0L);
    };
    ASSERT_EQ(touch(), static_cast<long>(kBytes));  // the first time its pages are the system's
    const long before = pagesFaultedIn();
    ASSERT_EQ(touch(), static_cast<long>(kBytes));
    // Had the block gone back to the system, the second round would fault in about as many pages
    // as the first. The tenth leaves room for faults that have nothing to do with the block.
    EXPECT_LT(pagesFaultedIn() - before, kPages / 10);
}
#endif

TEST(Bytes, AreLittleEndianAndAReadBeyondTheEndFailsForGood) {
    // The number -2 is 0xFFFE and goes out as FE FF, and the float 1 is 0x3F800000 and goes out as
    // 00 00 80 3F. A text field of three bytes keeps its last one for the closing zero, so the c
    // is dropped.
    const Bytes packed = ByteWriter().write<std::int16_t>(-2).write<float>(1).text("abc", 3).data();
    EXPECT_THAT(packed, ElementsAre(0xFE, 0xFF, 0, 0, 0x80, 0x3F, 'a', 'b', 0));

    ByteReader reader(packed, std::endian::big);
    EXPECT_EQ(reader.read<std::uint16_t>(), 0xFEFF);
    // Seven of the nine bytes are left and a double needs eight, so the read gives 0 and the
    // reader fails.
    EXPECT_EQ(reader.read<double>(), 0);
    // Going back to the start does not clear the failure: the byte there is 0xFE, but the read
    // still gives 0.
    EXPECT_EQ(reader.seek(0).read<std::uint8_t>(), 0);
    EXPECT_FALSE(reader.ok());
}

TEST(TextCodec, EveryByteSurvivesARoundTrip) {
    std::string bytes;
    // The counter is an int because a byte could never reach 256 and the loop would not end.
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    // Windows-1252 assigns no character to a few of the byte values, and those have to come back
    // unchanged too.
    EXPECT_EQ(Utf8To1252(Utf8From1252(bytes)), bytes);
    EXPECT_EQ(Utf8From1252("\x80\xE9"), "€é");
    // A character that the code page lacks becomes a question mark, so the trip that starts from
    // UTF-8 can lose text.
    EXPECT_EQ(Utf8To1252("aΩ"), "a?");
}

TEST(TextCodec, LinesEndInCrOrLfOrBoth) {
    // The CR and LF after a count as one end, and the LF that follows ends an empty line. The last
    // line needs no end of its own.
    std::istringstream stream("a\r\n\nb\rc");
    std::vector<std::string> lines;
    while (const auto line = ReadTextLine(stream))
        lines.push_back(*line);
    EXPECT_THAT(lines, ElementsAre("a", "", "b", "c"));
}

TEST(Numbers, AreFiniteAndUseADecimalPoint) {
    // Spaces around the number, a plus sign and a missing leading zero are all accepted.
    EXPECT_EQ(ParseNumber<double>(" +.5 "), 0.5);
    // LeadingNumber stops at the first character that does not belong to the number, here the
    // comma, where ParseNumber wants the whole text to be one.
    EXPECT_EQ(LeadingNumber<double>("1,5"), 1);
    for (const char* bad : {"", "nan", "inf", "1e999", "1 x", "+-1"})
        EXPECT_FALSE(ParseNumber<double>(bad)) << bad;
    EXPECT_EQ(FormatReal(-1.96849, 4), "-1.9685");
}

TEST(Profile, KeepsWhatItDoesNotKnow) {
    const test::ScratchDirectory directory;
    ASSERT_TRUE(
        ReplaceFile(directory / "a.ini", AsBytes("[Fonts]\r\n;c=1\r\nB = x\r\nA=7\r\n[Other]\r\nA=1\r\n")));
    Profile profile(directory / "a.ini");
    // Sections and keys match whatever their case. The line ;c=1 is a comment and not the key C,
    // so C is added after the others. The line break in the value must not make a key D when the
    // file is read again.
    profile.set("FONTS", "C", "y\nD=z");
    // Replaces A where it stands, which keeps it between B and the new C, and leaves the A of the
    // other section alone.
    profile.set("fonts", "a", 8);
    ASSERT_TRUE(profile.save());

    const Profile reread(directory / "a.ini");
    EXPECT_THAT(reread.keys("Fonts"), ElementsAre("B", "A", "C"));
    EXPECT_EQ(reread.integer("Fonts", "A", 0), 8);
    // The text x is not a number, so the caller's default is returned.
    EXPECT_EQ(reread.integer("Fonts", "B", -1), -1);
    EXPECT_EQ(reread.text("Other", "A"), "1");
}

TEST(Files, ATemporaryFileIsPrivateAndGoesWithItsOwner) {
    namespace fs = std::filesystem;
    fs::path path;
    {
        const TemporaryFile file = TemporaryFile::unique();
        // The path is copied out because it is looked at again after the block has ended the
        // file's life.
        path = file.path();
        ASSERT_TRUE(ReplaceFile(path, AsBytes("x")));
        EXPECT_EQ(fs::status(path.parent_path()).permissions(), fs::perms::owner_all);
    }
    EXPECT_FALSE(fs::exists(path));
    // The parent of this path no longer exists, and ReplaceFile fails instead of making it.
    EXPECT_FALSE(ReplaceFile(path / "nowhere", AsBytes("x")));
}

TEST(Files, AReplacedFileHoldsAllOfTheNewContentOrItsOld) {
    namespace fs = std::filesystem;
    const test::ScratchDirectory directory;
    const fs::path path = directory / "drawing.qx";
    ASSERT_TRUE(ReplaceFile(path, AsBytes("old")));
    ASSERT_TRUE(ReplaceFile(path, AsBytes("new content")));
    const std::string_view content = "new content";
    EXPECT_EQ(ReadWholeFile(path), Bytes(content.begin(), content.end()));
    // A single entry shows that replacing left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);

    fs::create_directory(directory / "folder");
    EXPECT_FALSE(ReplaceFile(directory / "folder", AsBytes("x")));
    EXPECT_TRUE(fs::is_directory(directory / "folder"));
    // A pipe or a device of that name is not a file to be replaced.
    ASSERT_EQ(::mkfifo((directory / "pipe").c_str(), 0600), 0);
    EXPECT_THAT(ReplaceFile(directory / "pipe", AsBytes("x")).reason(), HasSubstr("not a file"));
    EXPECT_TRUE(fs::is_fifo(directory / "pipe"));
    // A missing file gives no value at all, which a caller can tell from a file that is empty.
    EXPECT_FALSE(ReadWholeFile(directory / "missing"));
}

/// What the writers' tests on a full or read-only disk count on, whether this machine lets them mount one or
/// not.
TEST(SmallDisks, RunOutAndRefuseAlikeMountedOrEmulated) {
    using Kind = test::SmallDisk::Kind;
    const test::ScratchDirectory elsewhere;
    const Bytes data = Filled(12'000, 'x');
    for (const Kind wanted : {Kind::Mounted, Kind::Emulated}) {
        const test::SmallDisk disk(64, {}, wanted);
        // The kind received can differ from the kind wanted where mounting is not allowed, so the
        // trace names the one in use.
        SCOPED_TRACE(disk.kind() == Kind::Mounted ? "mounted" : "emulated");
        EXPECT_EQ(disk.freeBytes(), 64u * 1024);
        // The room is taken up by a file called filler, here 56 KB of the 64.
        disk.leaveFree(8 * 1024);
        EXPECT_EQ(disk.freeBytes(), 8u * 1024);

        // A write gets the room that is left, and the next one none.
        const int file = ::open((disk / "cut.bin").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(file, 0);
        // Of 12000 bytes 8192 fit, and write reports that as a short count, not as an error. Only
        // the next call fails.
        EXPECT_EQ(::write(file, data.data(), data.size()), 8 * 1024);
        // A call that succeeds need not reset errno, so it is cleared to keep an older value from
        // passing the check.
        errno = 0;
        EXPECT_EQ(::write(file, data.data(), data.size()), -1);
        EXPECT_EQ(errno, ENOSPC);
        ::close(file);
        EXPECT_EQ(disk.freeBytes(), 0u);
        std::ofstream stream(disk / "stream.bin", std::ios::binary);
        stream.write(reinterpret_cast<const char*>(data.data()), std::ssize(data));
        // A stream may hold data in its buffer, so the flush forces the write before the state is
        // tested.
        stream.flush();
        EXPECT_FALSE(stream);
        stream.close();

        // A file leaves the disk by a copy, not by a rename; and what goes makes room.
        errno = 0;
        EXPECT_EQ(::rename((disk / "cut.bin").c_str(), (elsewhere / "cut.bin").c_str()), -1);
        EXPECT_EQ(errno, EXDEV);
        fs::remove(disk / "cut.bin");
        // Only the 8 KB of cut.bin come back, because stream.bin was written when the disk was
        // already full and took none.
        EXPECT_EQ(disk.freeBytes(), 8u * 1024);

        disk.makeReadOnly();
        errno = 0;
        EXPECT_EQ(::open((disk / "new.bin").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600), -1);
        EXPECT_EQ(errno, EROFS);
        EXPECT_EQ(::access(disk.path().c_str(), W_OK), -1);
        // Removing a file changes the folder, so a read-only disk refuses that as well, and the
        // filler is still there to be read below.
        EXPECT_EQ(::unlink((disk / "filler").c_str()), -1);
        struct statvfs numbers {};
        ASSERT_EQ(::statvfs(disk.path().c_str(), &numbers), 0);
        EXPECT_TRUE(numbers.f_flag & ST_RDONLY);
        EXPECT_EQ(ReadWholeFile(disk / "filler").value_or(Bytes()).size(), 56u * 1024);
    }
}

TEST(Files, AFileThatTheDiskHasNoRoomForLeavesTheOldOneAsItWasAndSaysTheDiskIsFull) {
    const test::SmallDisk disk;
    const Bytes old = Filled(3'000, 'o');
    ASSERT_TRUE(ReplaceFile(disk / "drawing.zr", old));
    disk.leaveFree(8 * 1024);
    // Data that fits a write buffer but not the disk is the case that a buffered writer lets through.
    for (const std::size_t size : {12'000, 8 * 1024 + 1, 60'000}) {
        // 8193 bytes are one more than the room left. The 3000 bytes of the old file do not count
        // as room, since it has to stay until the new one is complete.
        const FileWritten written = ReplaceFile(disk / "drawing.zr", Filled(size, 'n'));
        EXPECT_EQ(written.error, std::errc::no_space_on_device) << size;
        EXPECT_THAT(written.reason(), HasSubstr("disk is full")) << size;
        EXPECT_EQ(ReadWholeFile(disk / "drawing.zr"), old) << size;
        EXPECT_THAT(FilesIn(disk.path()), ElementsAre("drawing.zr", "filler")) << size;
    }
    // What does fit replaces it whole.
    ASSERT_TRUE(ReplaceFile(disk / "drawing.zr", Filled(4'000, 'n')));
    EXPECT_EQ(ReadWholeFile(disk / "drawing.zr"), Filled(4'000, 'n'));
}

TEST(Files, AFileThatAWriterLeftShortNeverReplacesTheOldOne) {
    const test::SmallDisk disk;
    ASSERT_TRUE(ReplaceFile(disk / "page.pdf", AsBytes("old")));
    // Each case pairs the room left with the error expected when the writer reports failure: a
    // full disk is named as the cause, and with 40 KB still free it is a general input or output
    // error.
    const struct {
        std::size_t leftFree;
        std::errc cause;
    } cases[] = {{0, std::errc::no_space_on_device}, {40 * 1024, std::errc::io_error}};
    for (const auto& [leftFree, cause] : cases) {
        disk.leaveFree(leftFree);
        // The new content goes to a file in the same folder as its target, and making that file
        // succeeds even with no bytes free. It is made inside the loop, so each round ends its
        // life.
        FileBeside file(disk / "page.pdf");
        ASSERT_FALSE(file.error());
        EXPECT_EQ(file.path().parent_path(), disk.path());
        // Passing false says that the writer did not finish, so the target is not replaced.
        EXPECT_EQ(file.commit(false).error, cause);
        EXPECT_EQ(ReadWholeFile(disk / "page.pdf"), Bytes({'o', 'l', 'd'}));
        // Gives the room back before the next case and leaves only the page to be listed at the
        // end.
        fs::remove(disk / "filler");
    }
    EXPECT_THAT(FilesIn(disk.path()), ElementsAre("page.pdf"));
}

TEST(Files, AReplacedFileKeepsItsPermissionsAndALinkStaysALink) {
    const test::ScratchDirectory directory;
    ASSERT_TRUE(ReplaceFile(directory / "real.ini", AsBytes("old")));
    fs::permissions(directory / "real.ini",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.ini", directory / "link.ini");
    // Renaming a new file over the link would turn the link into a plain file, so the replacement
    // has to land on the file that it names.
    ASSERT_TRUE(ReplaceFile(directory / "link.ini", AsBytes("new")));
    EXPECT_TRUE(fs::is_symlink(directory / "link.ini"));
    EXPECT_EQ(ReadWholeFile(directory / "real.ini"), Bytes({'n', 'e', 'w'}));
    EXPECT_EQ(fs::status(directory / "real.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(Files, ALinkThatNamesAFileYetToBeMadeStaysALinkAndTheFileItNamesIsMade) {
    const test::ScratchDirectory directory;
    fs::create_directory(directory / "settings");
    // Each row holds the link's place, the text stored in it and the file that the text leads to.
    // A relative text counts from the link's own folder, so ../above.ini in settings means
    // above.ini one level up. The chain row goes through dangling.ini, which the first row made,
    // so the order of the rows matters.
    const struct {
        std::string_view link;
        fs::path target;
        fs::path named;
    } links[] = {
        {"dangling.ini", "settings/new.ini", directory / "settings/new.ini"},
        {"settings/up.ini", "../above.ini", directory / "above.ini"},
        {"chain.ini", "dangling.ini", directory / "settings/new.ini"},
        {"absolute.ini", directory / "settings/absolute-target.ini",
         directory / "settings/absolute-target.ini"},
    };
    for (const auto& [link, target, named] : links) {
        SCOPED_TRACE(link);
        fs::create_symlink(target, directory / link);
        ASSERT_TRUE(ReplaceFile(directory / link, AsBytes("new")));
        EXPECT_TRUE(fs::is_symlink(directory / link));
        EXPECT_EQ(fs::read_symlink(directory / link), target);
        EXPECT_EQ(ReadWholeFile(named), Bytes({'n', 'e', 'w'}));
        // Takes away the file but not the link, so that the chain row again finds its last target
        // missing.
        fs::remove(named);
    }
}

TEST(Files, ANameAsLongAsTheSystemTakesCanBeReplaced) {
    const test::ScratchDirectory directory;
    std::string accented = "sign ";
    // Each step adds one letter of two bytes. From 5 bytes the loop ends at 251, and the extension
    // makes 254. File systems commonly allow 255 bytes in a name, so a temporary name made by
    // lengthening any of these three would not fit.
    while (accented.size() < 250)
        accented += "\xC3\xA9";
    accented += ".zr";
    std::string longest(255, 'a');
    std::string withExtension(250, 'b');
    withExtension += ".zr";
    for (const std::string* name : {&longest, &withExtension, &accented}) {
        SCOPED_TRACE(name->size());
        const fs::path path = directory / *name;
        ASSERT_TRUE(ReplaceFile(path, AsBytes("old")));
        ASSERT_TRUE(ReplaceFile(path, AsBytes("new")));
        EXPECT_EQ(ReadWholeFile(path), Bytes({'n', 'e', 'w'}));
        fs::remove(path);
        EXPECT_TRUE(fs::is_empty(directory.path()));
    }
}

/// A file or a folder that nobody may write is left alone, by whoever asks; so is a disk mounted read-only.
TEST(Files, WhatIsMarkedReadOnlyIsLeftAsItWasAndTheReasonSaysSo) {
    const test::ScratchDirectory directory;
    const fs::path file = directory / "locked.zr";
    const fs::path folder = directory / "locked";
    ASSERT_TRUE(ReplaceFile(file, AsBytes("old")));
    fs::create_directory(folder);
    ASSERT_TRUE(ReplaceFile(folder / "sign.zr", AsBytes("old")));
    // The permissions are taken away only after the files are written, since ReplaceFile would
    // refuse them otherwise.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The first target is a locked file in an open folder, where a bare rename would succeed
    // because it asks only for the right to change the folder. The other two, one existing and one
    // new, are in a folder that may not be changed.
    for (const fs::path& target : {file, folder / "sign.zr", folder / "new.zr"}) {
        SCOPED_TRACE(target);
        const FileWritten written = ReplaceFile(target, AsBytes("new"));
        EXPECT_EQ(written.error, std::errc::permission_denied);
        EXPECT_THAT(written.reason(), HasSubstr("may not write"));
    }
    EXPECT_EQ(ReadWholeFile(file), Bytes({'o', 'l', 'd'}));
    EXPECT_EQ(ReadWholeFile(folder / "sign.zr"), Bytes({'o', 'l', 'd'}));
    EXPECT_THAT(FilesIn(folder), ElementsAre("sign.zr"));
    // Opens the folder again so that the scratch directory can be cleared away.
    fs::permissions(folder, fs::perms::owner_all);

    const test::SmallDisk disk;
    ASSERT_TRUE(ReplaceFile(disk / "sign.zr", AsBytes("old")));
    disk.makeReadOnly();
    const FileWritten written = ReplaceFile(disk / "sign.zr", AsBytes("new"));
    // A disk mounted read-only is told apart from missing permissions, by the error and by the
    // wording.
    EXPECT_EQ(written.error, std::errc::read_only_file_system);
    EXPECT_THAT(written.reason(), HasSubstr("read-only"));
    EXPECT_EQ(ReadWholeFile(disk / "sign.zr"), Bytes({'o', 'l', 'd'}));
}

TEST(Files, AReplacedFileKeepsItsModeAndItsOwnerWhereTheSystemAllows) {
    const test::ScratchDirectory directory;
    const fs::path file = directory / "theirs.zr";
    ASSERT_TRUE(ReplaceFile(file, AsBytes("old")));
    // The superuser may give the file to anyone; anyone else keeps it but may give it to another of their
    // groups.
    const bool superuser = ::geteuid() == 0;
    const uid_t owner = superuser ? 4321 : ::geteuid();
    gid_t group = superuser ? 8765 : ::getegid();
    // Called with zero, getgroups only returns the count, and the second call fills the list.
    // Taking at least 0 turns a failure of -1 into an empty list instead of a huge size.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(
        static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    // An ordinary user with no second group keeps the current one, and the test then checks less
    // but still holds.
    if (const auto other = std::ranges::find_if(groups, [&](gid_t id) { return id != group; });
        !superuser && other != groups.end())
        group = *other;
    ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
    // Not what a new file gets, whatever the umask.
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    ASSERT_TRUE(ReplaceFile(file, AsBytes("new")));
    struct stat landed {};
    ASSERT_EQ(::stat(file.c_str(), &landed), 0);
    EXPECT_EQ(landed.st_uid, owner);
    EXPECT_EQ(landed.st_gid, group);
    // The mask drops the bits for the file's type and keeps those that chmod sets.
    EXPECT_EQ(landed.st_mode & 07777, 0604u);
    EXPECT_EQ(ReadWholeFile(file), Bytes({'n', 'e', 'w'}));
}

TEST(Files, TheTemporaryDirectoryIsMadeAgainWhenSomethingRemovesIt) {
    // The folder goes with everything in it, so unique has to find it missing and make it again,
    // open to its owner only.
    fs::remove_all(PrivateTemporaryDirectory());
    const TemporaryFile file = TemporaryFile::unique();
    ASSERT_FALSE(file.path().empty());
    EXPECT_TRUE(ReplaceFile(file.path(), AsBytes("x")));
    EXPECT_EQ(fs::status(file.path().parent_path()).permissions(), fs::perms::owner_all);
}

TEST(Profile, ThatCannotBeSavedOnAFullDiskKeepsItsOldFileAndSaysWhy) {
    const test::SmallDisk disk;
    const std::string old = "[Places]\nx=1\n";
    ASSERT_TRUE(ReplaceFile(disk / "tavrix.ini", AsBytes(old)));
    disk.leaveFree(0);
    Profile profile(disk / "tavrix.ini");
    // This changes the profile in memory only. The file is not touched until save, which here has
    // no room for the new content.
    profile.set("Places", "y", std::string(6'000, '7'));
    const FileWritten saved = profile.save();
    EXPECT_EQ(saved.error, std::errc::no_space_on_device);
    EXPECT_EQ(ReadWholeFile(disk / "tavrix.ini"), Bytes(old.begin(), old.end()));
}

}  // namespace
}  // namespace tavrix
