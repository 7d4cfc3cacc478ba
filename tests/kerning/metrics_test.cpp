/*
 * Checks how kerning pairs are read from packed font metrics and how a manager finds those metrics
 * through a font list. The tests pack their own metrics. The last two write them to a scratch
 * folder next to an atm.ini and reach them by font name through PS_PFMInfo_Manager, which keeps a
 * limited number of fonts loaded.
 */
#include <gmock/gmock.h>

#include "kerning/pfm_manager.h"
#include "support/font_metrics.h"
#include "support/sandbox.h"

namespace tavrix {
namespace {

using test::PackedMetrics;
using test::WriteBytes;

TEST(FontMetrics, GiveTheirPairsUnlessDamaged) {
    const std::string good = PackedMetrics({{'A', 'V', -71}, {'\xC4', 'T', 20}, {'T', 'o', 0}});
    const auto info = PS_PFMInfo::parse(AsBytes(good));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getKernPairValue('A', 'V'), -71);
    EXPECT_EQ(info->getKernPairValue(0xC4, 'T'), 20);
    // A pair whose value is 0 does not count, so the three packed pairs give 2.
    EXPECT_EQ(info->numOfKernPairs(), 2U);
    EXPECT_EQ(info->getExtTextMetric().etmCapHeight, 718);

    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(PS_PFMInfo::parse(AsBytes(good).first(length))) << length;
    EXPECT_FALSE(PS_PFMInfo::parse(AsBytes(PackedMetrics({}))));
    EXPECT_FALSE(PS_PFMInfo::parse(AsBytes(std::string(good).replace(199, 2, "\xFF\xFF"))));
}

TEST(FontMetrics, AreFoundThroughTheFontListUpToItsFirstBadEntry) {
    const test::ScratchDirectory folder;
    std::filesystem::create_directories(folder / "v1.0" / "pfm");
    WriteBytes(folder / "v1.0/pfm/hvb_____.pfm", PackedMetrics({{'A', 'V', -80}}));
    WriteBytes(folder / "v1.0/pfm/hv.pfm", PackedMetrics({{'A', 'V', -71}}));
    // The folders named in the entries do not exist here. Only the file name counts, in lower case
    // and under PFM_Dir, so C:\PSFONTS\PFM\HVB_____.PFM is found as v1.0/pfm/hvb_____.pfm.
    WriteBytes(folder / "atm.ini",
               "[Setup]\r\nPFM_Dir=v1.0\\pfm\r\n[Fonts]\r\n"
               "Helvetica,BOLD=C:\\PSFONTS\\PFM\\HVB_____.PFM,C:\\PSFONTS\\HVB_____.PFB\r\n"
               "Helvetica=/fonts/hv.pfm,/fonts/hv.pfb\r\n"
               "Missing=/fonts/none.pfm,x\r\n"
               "Bad=/fonts/hv.afm,x\r\n"
               "Later=/fonts/hv.pfm,x\r\n");
    PS_PFMInfo_Manager fonts(folder / "atm.ini");
    ASSERT_TRUE(fonts.hasKernPair("helvetica", "bold") && fonts.hasKernPair("Helvetica"));
    EXPECT_EQ(fonts.getKerningInfo("helvetica", "bold")->getKernPairValue('A', 'V'), -80);
    EXPECT_EQ(fonts.getKerningInfo("Helvetica")->getKernPairValue('A', 'V'), -71);
    EXPECT_TRUE(fonts.isFontStyleExist("Missing"));
    EXPECT_EQ(fonts.getPFMInfo("Missing"), nullptr);
    // The .afm entry ends the list, so Later is unknown although its file exists. An entry whose
    // file is absent, such as Missing, does not end it.
    EXPECT_FALSE(fonts.isFontStyleExist("Later"));
    EXPECT_FALSE(PS_PFMInfo_Manager(folder / "none.ini").initialised());
}

TEST(FontMetrics, TheTenthFontEvictsTheOneUsedLongestAgo) {
    const test::ScratchDirectory folder;
    std::string list = "[Setup]\nPFM_Dir=.\n[Fonts]\n";
    for (int font = 0; font < 10; ++font) {
        const std::string name = std::to_string(font);
        WriteBytes(folder / (name + ".pfm"), PackedMetrics({{'A', 'V', font + 1}}));
        list += name + "=c:\\" + name + ".pfm,x\n";
    }
    WriteBytes(folder / "atm.ini", list);
    PS_PFMInfo_Manager fonts(folder / "atm.ini");
    const auto first = fonts.getPFMInfo("0");
    const auto second = fonts.getPFMInfo("1");
    // Nine fonts fit. Fonts 0 to 8 fill the places, asking for 0 again leaves 1 as the oldest, and
    // 9 then pushes 1 out.
    for (const char* name : {"2", "3", "4", "5", "6", "7", "8", "0", "9"})
        ASSERT_NE(fonts.getPFMInfo(name), nullptr);
    EXPECT_EQ(fonts.getPFMInfo("0"), first);
    // The old object is still held by second, so the reloaded one must have another address, and
    // the evicted metrics stay readable.
    EXPECT_NE(fonts.getPFMInfo("1"), second);
    EXPECT_EQ(second->getKernPairValue('A', 'V'), 2);
}

}  // namespace
}  // namespace tavrix
