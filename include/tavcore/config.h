// The configuration file: what a new drawing's parameters start as, and what dialogs remember between runs.
// It is binary and little-endian; what this program does not use of it is kept as it was read.
#pragma once

#include <filesystem>

#include "platform/bytes.h"
#include "platform/files.h"
#include "tavcore/params.h"

namespace tavrix {

struct ConfigRecord {
    static constexpr std::size_t kPartASize = 2046;
    static constexpr std::size_t kPartBSize = 10;
    static constexpr std::size_t kPartCSize = 22;
    static constexpr std::size_t kTableARecordSize = 310;
    static constexpr std::size_t kTableBRecordSize = 444;

    // The file types last chosen in the file dialogs. They are the first words of part C.
    int lastOpenType = 0;
    int lastMergeType = 0;
    int lastSaveAsType = 0;

    Bytes partA = Bytes(kPartASize);
    Bytes partB = Bytes(kPartBSize);
    Bytes partC = Bytes(kPartCSize);
    /// Whole records, one after another.
    Bytes tableA;
    Bytes tableB;

    friend bool operator==(const ConfigRecord&, const ConfigRecord&) = default;
};

ConfigRecord& GetConfigRecord();

std::filesystem::path GetConfigFilePath();

/// Fills the record and `DefaultParamArea()`. After a failure they keep what was read before it.
bool LoadConfigFile();
[[nodiscard]] FileWritten SaveConfigFile();

}  // namespace tavrix
