/*
 * Turns the plot settings and the configuration's tables of plot devices and custom media sizes
 * into records, and the tables back into bytes. ReadTable and WriteTable split and join fixed-size
 * records and leave the layout of one record to the function they are given. The getters parse the
 * shared configuration record afresh on each call and the setters replace a whole table, so
 * changing one entry means getting the list, altering it and setting it again. The panel setup
 * refers to its device by name, which GetPlotDevice looks up in that list.
 */
#include "tavcore/plot_setup.h"

#include <algorithm>

#include "platform/text_codec.h"
#include "tavcore/config.h"

namespace tavrix {
namespace {

// A device is a record of the configuration's table A, and a custom size one of table B. Both begin with
// the name, the media height and the media length.
constexpr std::size_t kNameWidth = kMaxDeviceNameLength + 1;
constexpr std::size_t kDeviceWordOffset = 154;
constexpr std::size_t kPortNameWidth = kMaxPortNameLength + 1;

constexpr std::uint16_t kTypeMask = 0x00FF;
constexpr std::uint16_t kThroughDriver = 0x0100;
constexpr std::uint16_t kToFile = 0x4000;

// Zero, negative values and NaN fail here; the largest length itself passes.
bool IsMediaSide(double length) {
    return length > 0 && length <= kMaxMediaLength;
}

template <class Record>
Record ReadNamedSize(ByteReader& reader) {
    Record record;
    record.name = Utf8From1252(reader.text(kNameWidth));
    // Height comes before length in the bytes, and both are read even when one fails the test. A
    // side that fails leaves the record's initial value in place, so a bad height does not cost a
    // good length.
    for (double* side : {&record.mediaHeight, &record.mediaLength})
        if (const double stored = reader.read<double>(); IsMediaSide(stored))
            *side = stored;
    return record;
}

template <class Record>
void WriteNamedSize(ByteWriter& writer, const Record& record) {
    writer.text(Utf8To1252(record.name), kNameWidth);
    writer.write<double>(record.mediaHeight);
    writer.write<double>(record.mediaLength);
}

PlotDeviceRecord ReadDevice(ByteReader& reader) {
    auto device = ReadNamedSize<PlotDeviceRecord>(reader);
    // The word packs the type into its low byte and two flags above it: 0x4102 reads as type 2,
    // through the driver and to a file. The serial settings and the port name follow it directly,
    // so these reads must keep their order.
    const auto word = reader.seek(kDeviceWordOffset).read<std::uint16_t>();
    device.type = static_cast<PlotDeviceType>(word & kTypeMask);
    device.throughDriver = (word & kThroughDriver) != 0;
    device.toFile = (word & kToFile) != 0;
    device.serial.baud = reader.read<std::int32_t>();
    device.serial.framing = static_cast<SerialSettings::Framing>(reader.read<std::uint8_t>());
    device.serial.flowControl = static_cast<SerialSettings::FlowControl>(reader.read<std::uint8_t>());
    device.portName = reader.text(kPortNameWidth);
    return device;
}

void WriteDevice(ByteWriter& writer, const PlotDeviceRecord& device) {
    WriteNamedSize(writer, device);
    const int word = static_cast<int>(device.type) | (device.throughDriver ? kThroughDriver : 0) |
                     (device.toFile ? kToFile : 0);
    // The seek leaves the bytes between the media length and the word as they are in the writer's
    // buffer. The writes after it must mirror the order in ReadDevice.
    writer.seek(kDeviceWordOffset).write<std::uint16_t>(static_cast<std::uint16_t>(word));
    writer.write<std::int32_t>(device.serial.baud);
    writer.write<std::uint8_t>(static_cast<std::uint8_t>(device.serial.framing));
    writer.write<std::uint8_t>(static_cast<std::uint8_t>(device.serial.flowControl));
    writer.text(device.portName, kPortNameWidth);
}

template <class Record>
std::vector<Record> ReadTable(ByteView table, std::size_t recordSize, Record (*read)(ByteReader&)) {
    std::vector<Record> records;
    // Bytes at the end that do not fill a record are ignored: a table of two and a half records
    // gives two. Each reader sees the bytes of its own record and no others.
    for (; table.size() >= recordSize; table = table.subspan(recordSize)) {
        ByteReader reader(table.first(recordSize));
        records.push_back(read(reader));
    }
    return records;
}

template <class Record>
Bytes WriteTable(const std::vector<Record>& records, std::size_t recordSize,
                 void (*write)(ByteWriter&, const Record&)) {
    ByteWriter table;
    for (const Record& record : records) {
        // Each record gets a buffer of the full record size, so the next one starts at a multiple
        // of that size whatever the fields take up.
        ByteWriter writer{Bytes(recordSize)};
        write(writer, record);
        table.bytes(writer.data());
    }
    return std::move(table).data();
}

}  // namespace

// The lower left corner stays where it is: with left at 1, a length of 10 puts right at 11. Length
// runs along x and height along y.
void PanelSetupRecord::setMediaSize(double length, double height) {
    media.right = media.left + length;
    media.top = media.bottom + height;
}

// The numbers are byte offsets in the stored record, so moving one changes which bytes a field
// stands for. The offsets have gaps, such as the one between 146 and 170, and must not be closed
// up.
void PanelSetupRecord::describe(ParamFields& fields) {
    fields.text(4, kNameWidth, deviceName);
    fields.i16(68, copies);
    fields.i16(72, passes);
    fields.f64(74, media.left);
    fields.f64(82, media.bottom);
    fields.f64(90, media.right);
    fields.f64(98, media.top);
    fields.f64(106, overlap);
    fields.f64(114, spacing);
    fields.f64(122, compensationDistance);
    fields.f64(130, penSize);
    fields.f64(138, fillAngle);
    fields.f64(146, panelMargin);
    fields.f64(170, offset.x);
    fields.f64(178, offset.y);
    fields.f64(186, borderMargin);
    fields.i16(202, compensationOn);
    fields.i16(204, advanceAfterPlot);
    fields.i16(206, weedingBorder);
    fields.i16(208, mirror);
    fields.i16(210, rotate);
    fields.i16(212, separateTiles);
    fields.i16(214, pauseBetweenPieces);
    fields.i16(220, promptPerColor);
    fields.i16(222, easyWeed);
    fields.i16(228, center);
}

PanelSetupRecord LoadPanelSetup() {
    auto setup = LoadParams<PanelSetupRecord>();
    setup.copies = std::clamp(setup.copies, 1, kMaxPlotCopies);
    setup.passes = std::clamp(setup.passes, 0, kMaxPlotPasses);
    // Stored values may lie outside their ranges, so they are pulled to the nearest limit: an
    // overlap of -2 becomes 0.
    for (double* length : {&setup.overlap, &setup.spacing, &setup.compensationDistance, &setup.borderMargin,
                           &setup.panelMargin, &setup.offset.x, &setup.offset.y, &setup.penSize})
        *length = std::clamp(*length, 0.0, kMaxMediaLength);
    // The media box is replaced as a whole when a side or the distance of its corner from the
    // origin is out of range, since clamping single edges could leave a box of no size.
    if (!IsMediaSide(setup.media.width()) || !IsMediaSide(setup.media.height()) ||
        Length(setup.media.bottomLeft()) > kMaxMediaLength)
        setup.media = PanelSetupRecord().media;
    return setup;
}

std::vector<PlotDeviceRecord> GetPlotDeviceList() {
    return ReadTable(GetConfigRecord().tableA, ConfigRecord::kTableARecordSize, ReadDevice);
}

void SetPlotDeviceList(const std::vector<PlotDeviceRecord>& devices) {
    GetConfigRecord().tableA = WriteTable(devices, ConfigRecord::kTableARecordSize, WriteDevice);
}

std::optional<PlotDeviceRecord> FindPlotDevice(std::string_view name) {
    const std::vector<PlotDeviceRecord> devices = GetPlotDeviceList();
    // Names are compared exactly, case included, and the first of several equal names wins. The
    // result is a copy, as the list ends with this call.
    const auto found = std::ranges::find(devices, name, &PlotDeviceRecord::name);
    return found == devices.end() ? std::nullopt : std::optional(*found);
}

PlotDeviceRecord GetPlotDevice() {
    if (const std::optional<PlotDeviceRecord> named = FindPlotDevice(LoadPanelSetup().deviceName))
        return *named;
    const std::vector<PlotDeviceRecord> devices = GetPlotDeviceList();
    return devices.empty() ? PlotDeviceRecord() : devices.front();
}

// Changes the setup passed in and stores nothing. The old media box is dropped, its corner
// included, and the new one starts at the origin.
void SelectPlotDevice(PanelSetupRecord& setup, const PlotDeviceRecord& device) {
    setup.deviceName = device.name;
    setup.media = {0, 0, device.mediaLength, device.mediaHeight};
}

std::vector<MediaSize> GetCustomSizes() {
    return ReadTable(GetConfigRecord().tableB, ConfigRecord::kTableBRecordSize, ReadNamedSize<MediaSize>);
}

void SetCustomSizes(const std::vector<MediaSize>& sizes) {
    GetConfigRecord().tableB = WriteTable(sizes, ConfigRecord::kTableBRecordSize, WriteNamedSize<MediaSize>);
}

}  // namespace tavrix
