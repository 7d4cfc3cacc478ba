// Folders that this process treats as small disks of their own, for a machine where a test may not mount one.
// The calls that write, measure, rename or check for leave to write are caught at the C library's door, so
// the code under test, and the libraries that it calls, meet such a folder as they would meet a small tmpfs:
// - a write gets what room is left, in whole pages, and then ENOSPC;
// - statvfs gives the disk's own size and what is free on it;
// - a rename or a link across its edge fails with EXDEV;
// - once it is read-only, whatever would change it fails with EROFS.
// Only the calls of this process are caught; a program that it starts meets an ordinary folder.
#pragma once

#include <cstddef>
#include <filesystem>

namespace tavrix::test::emulated {

/// `root` is a folder of its own from now on, of `bytes` in all; what is in it already counts.
void AddDisk(const std::filesystem::path& root, std::size_t bytes);
void MakeReadOnly(const std::filesystem::path& root);
void RemoveDisk(const std::filesystem::path& root);

}  // namespace tavrix::test::emulated
