// The scanner driver bridge on a stand-in DOS machine whose driver answers in C++: buffers, signature and
// the copies of each command's parameters and data.
#include "scanners/panasonic/driver_bridge.h"

#include <cstring>
#include <numeric>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_dos_machine.h"

namespace tavrix {
namespace {

using test::FakeDosMachine;
using Bytes = std::vector<std::uint8_t>;

/// The two small buffers take 256 bytes and 97 rounded up to whole paragraphs.
constexpr std::size_t kSmallBuffers = 256 + 112;

std::uint16_t WordAt(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

void PutWord(std::uint8_t* bytes, std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

class DriverBridge : public ::testing::Test {
protected:
    void SetUp() override {
        SetRealModeHost(&machine);
        SetDriverInterrupt(FakeDosMachine::kDriverInterrupt);
        ASSERT_EQ(AllocDriverBuffers(), 32767);
    }
    void TearDown() override {
        FreeDriverBuffers();
        SetRealModeHost(nullptr);
    }

    std::uint8_t* callerMemory(std::uint16_t selector) { return machine.at(*machine.selectorBase(selector)); }

    FakeDosMachine machine{kSmallBuffers + 40000};
};

TEST(DriverBridgeHost, TheShippedHostHasNoDriver) {
    SetRealModeHost(nullptr);
    SetDriverInterrupt(FakeDosMachine::kDriverInterrupt);
    EXPECT_EQ(PanasonicDriverPresent(FakeDosMachine::kDriverInterrupt), 0);
    EXPECT_EQ(AllocDriverBuffers(), 0);
    EXPECT_EQ(CallPanasonicDriver(1, {}), kDriverCommandRefused);
}

TEST(DriverBridgeHost, KnowsTheDriverByTheWholeSignature) {
    struct Case {
        const char* signature;
        short intNo;
        short present;
    };
    for (const Case& c : std::vector<Case>{{"Panasonic FX-RS505$", FakeDosMachine::kDriverInterrupt, 1},
                                           {"Panasonic FX-RS505!", FakeDosMachine::kDriverInterrupt, 0},
                                           {"Panasonic FX-RS50$", FakeDosMachine::kDriverInterrupt, 0},
                                           {"Panasonic FX-RS505$", 0x21, 0}}) {
        FakeDosMachine machine(0, c.signature);
        SetRealModeHost(&machine);
        EXPECT_EQ(PanasonicDriverPresent(c.intNo), c.present) << c.signature;
    }
    SetRealModeHost(nullptr);
}

TEST(DriverBridgeHost, TakesTheLargestImageBufferThatFits) {
    struct Case {
        std::size_t freeBytes;
        short imageSize;
    };
    for (const Case& c : std::vector<Case>{{kSmallBuffers + 20000, 19967},
                                           {kSmallBuffers + 32768, 32767},
                                           {kSmallBuffers + 768, 767},
                                           {kSmallBuffers + 700, 0},
                                           {100, 0}}) {
        FakeDosMachine machine(c.freeBytes);
        SetRealModeHost(&machine);
        EXPECT_EQ(AllocDriverBuffers(), c.imageSize) << c.freeBytes;
        EXPECT_EQ(machine.liveBlocks(), c.imageSize ? 3u : 0u) << c.freeBytes;
        FreeDriverBuffers();
        EXPECT_EQ(machine.liveBlocks(), 0u);
    }
    SetRealModeHost(nullptr);
}

TEST_F(DriverBridge, DeliversTheImageBytesAndPutsThePointerBack) {
    const std::uint16_t destination = machine.callerBlock(64);
    machine.driver = [&](std::uint8_t, std::uint32_t blockAt) {
        // The driver finds the image buffer in place of the caller's pointer and fills 10 x 3 bytes.
        std::uint8_t* image = machine.at(WordAt(machine.at(blockAt + 2)) * 16 + WordAt(machine.at(blockAt)));
        std::iota(image, image + 30, std::uint8_t{1});
        return std::uint8_t{0};
    };
    Bytes block(14, 0);
    PutWord(&block[0], 4);
    PutWord(&block[2], destination);
    PutWord(&block[8], 10);
    PutWord(&block[10], 3);
    EXPECT_EQ(CallPanasonicDriver(4, block), 0);

    Bytes expected(30);
    std::iota(expected.begin(), expected.end(), std::uint8_t{1});
    EXPECT_EQ(Bytes(callerMemory(destination) + 4, callerMemory(destination) + 34), expected);
    EXPECT_EQ(callerMemory(destination)[3], 0);
    EXPECT_EQ(callerMemory(destination)[34], 0);
    EXPECT_EQ(WordAt(&block[0]), 4);
    EXPECT_EQ(WordAt(&block[2]), destination);

    // More than the image buffer holds is not copied.
    for (const auto& [rows, width] : {std::pair{200, 200}, std::pair{1, 65535}}) {
        PutWord(&block[8], static_cast<std::uint16_t>(rows));
        PutWord(&block[10], static_cast<std::uint16_t>(width));
        std::memset(callerMemory(destination), 0, 64);
        EXPECT_EQ(CallPanasonicDriver(4, block), kDriverCommandRefused);
        EXPECT_EQ(callerMemory(destination)[4], 0);
        EXPECT_EQ(WordAt(&block[2]), destination);
    }
}

TEST_F(DriverBridge, SendsTheCallersDataThroughTheDataBuffer) {
    const std::uint16_t source = machine.callerBlock(300);
    std::iota(callerMemory(source), callerMemory(source) + 300, std::uint8_t{'A'});
    Bytes received;
    machine.driver = [&](std::uint8_t command, std::uint32_t blockAt) {
        const std::size_t pointerAt = command == 9 ? 2 : 0;
        const std::size_t length = command == 9 ? machine.at(blockAt)[0] * machine.at(blockAt)[1] : 256;
        const std::uint8_t* data = machine.at(WordAt(machine.at(blockAt + pointerAt + 2)) * 16 +
                                              WordAt(machine.at(blockAt + pointerAt)));
        received.assign(data, data + length);
        return std::uint8_t{7};
    };

    Bytes send{4, 8, 0, 0, 0, 0};
    PutWord(&send[4], source);
    EXPECT_EQ(CallPanasonicDriver(9, send), 7);
    EXPECT_EQ(received, Bytes(callerMemory(source), callerMemory(source) + 32));
    EXPECT_EQ(WordAt(&send[2]), 0);
    EXPECT_EQ(WordAt(&send[4]), source);

    Bytes block{10, 0, 0, 0};
    PutWord(&block[2], source);
    EXPECT_EQ(CallPanasonicDriver(10, block), 7);
    EXPECT_EQ(received, Bytes(callerMemory(source) + 10, callerMemory(source) + 266));
    EXPECT_EQ(WordAt(&block[0]), 10);

    // 17 x 16 bytes would overrun the 256-byte data buffer: the driver is never called.
    machine.commands.clear();
    send[0] = 17;
    send[1] = 16;
    EXPECT_EQ(CallPanasonicDriver(9, send), kDriverCommandRefused);
    EXPECT_TRUE(machine.commands.empty());
}

TEST_F(DriverBridge, RefusesUnknownCommandsAndShortBlocks) {
    machine.driver = [](std::uint8_t, std::uint32_t) { return std::uint8_t{0}; };
    Bytes block(97, 0);
    EXPECT_EQ(CallPanasonicDriver(11, block), kDriverCommandRefused);
    EXPECT_EQ(CallPanasonicDriver(-1, block), kDriverCommandRefused);
    EXPECT_EQ(CallPanasonicDriver(2, std::span(block).first(26)), kDriverCommandRefused);
    EXPECT_EQ(CallPanasonicDriver(0, std::span(block).first(96)), kDriverCommandRefused);
    EXPECT_TRUE(machine.commands.empty());

    // A command without parameters still reaches the driver.
    EXPECT_EQ(CallPanasonicDriver(1, {}), 0);
    EXPECT_THAT(machine.commands, ::testing::ElementsAre(1));
}

TEST_F(DriverBridge, CopiesTheBlockBothWaysAndGivesASelectorForTheOpenSegment) {
    machine.driver = [&](std::uint8_t, std::uint32_t blockAt) {
        std::uint8_t* parameters = machine.at(blockAt);
        EXPECT_EQ(parameters[0], 0x5A);
        parameters[1] = 0xC3;
        PutWord(parameters + 86, 0xB000);
        return std::uint8_t{2};
    };
    Bytes block(97, 0);
    block[0] = 0x5A;
    EXPECT_EQ(CallPanasonicDriver(0, block), 2);
    EXPECT_EQ(block[1], 0xC3);
    EXPECT_EQ(machine.selectorBase(WordAt(&block[86])), 0xB0000u);
}

}  // namespace
}  // namespace tavrix
