// Settings that a full disk has no room for: the user is told, and the files keep what they held.
#include "drive/drive_test.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "support/small_disk.h"
#include "tavcore/config.h"

namespace tavrix::test {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class SettingsOnAFullDisk : public DriveTest {
protected:
    /// The settings' folder, on a disk of its own that holds a profile and a configuration and no more.
    void fillTheDisk() {
        ASSERT_TRUE(ReplaceFile(profile, AsBytes(kOldProfile)));
        ASSERT_TRUE(SaveConfigFile());
        oldConfig = ReadWholeFile(GetConfigFilePath());
        disk.leaveFree(0);
    }

    void expectOldFiles() {
        EXPECT_EQ(ReadWholeFile(profile), Bytes(kOldProfile.begin(), kOldProfile.end()));
        EXPECT_EQ(ReadWholeFile(GetConfigFilePath()), oldConfig);
    }

    static constexpr std::string_view kOldProfile = "[Tavrix]\nx=10\n";
    const SmallDisk disk{96, UserConfigDirectory()};
    const fs::path profile = Profile::ofUser().path();
    std::optional<Bytes> oldConfig;
};

TEST_F(SettingsOnAFullDisk, PlotterSetupAndPreferencesSayThatTheyLastOnlyUntilTheProgramEnds) {
    fillTheDisk();
    ASSERT_TRUE(command(CommandId::PlotterSetup, {.fields = {{"deviceHeight", "24"}}}));
    ASSERT_TRUE(command(CommandId::Preferences, {.fields = {{"textHeight", "0.75"}}}));
    EXPECT_THAT(messages(), ElementsAre(AllOf(HasSubstr(GetConfigFilePath().string()),
                                              HasSubstr("disk is full"), HasSubstr("until you leave")),
                                        AllOf(HasSubstr(profile.string()), HasSubstr("disk is full"),
                                              HasSubstr("until you leave"))));
    expectOldFiles();
}

TEST_F(SettingsOnAFullDisk, LeavingTheProgramSaysWhichWereNotKept) {
    fillTheDisk();
    ASSERT_TRUE(command(CommandId::Exit, {.answer = Answer::No}));
    EXPECT_THAT(messages(),
                ElementsAre(AllOf(HasSubstr(profile.string()), HasSubstr("disk is full")),
                            AllOf(HasSubstr(GetConfigFilePath().string()), HasSubstr("disk is full"))));
    expectOldFiles();
}

}  // namespace
}  // namespace tavrix::test
