/*
 * Implements the calls a host makes on the export filter: asking for properties, initialising,
 * processing and shutting down. Initialisation stores the host's callback and then questions the
 * host through it; processing joins a MetafileInput to a ScriptWriter and lets the parser drive
 * the writer. The callback and the message sink are kept by other modules, so these functions hold
 * no state themselves.
 */
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include <unistd.h>

#include "cdrfilter/filter_api.h"
#include "cdrfilter/host_data.h"
#include "cdrfilter/input.h"
#include "cdrfilter/messages.h"
#include "cdrfilter/metafile_parser.h"
#include "cdrfilter/script_writer.h"
#include "cdrfilter/strings.h"

namespace tavrix::cdr {

namespace {

enum class Information : std::int16_t {
    Description = 0,
    FilterType = 1,
    VersionText = 2,
    VersionNumber = 3,
    FilePattern = 4,
    TypeName = 5,
    ExportCapabilities = 17,
    TextCapabilities = 18,
    MaxPolygonSize = 19,
};

constexpr std::uint16_t kFilterType = 2;
constexpr std::uint16_t kExportFilterFlag = 0x8000;
constexpr std::uint16_t kVersionNumber = 100;
constexpr std::uint32_t kExportCapabilities = 0x7E0;
constexpr std::uint32_t kTextCapabilities = 0x3F;
constexpr std::uint32_t kMaxPolygonSize = 8192;
constexpr std::size_t kProfilePathLength = 80;

// The caller's buffer needs room for the text and one more byte, as no length is passed.
void PutText(void* result, std::string_view text) {
    std::memcpy(result, text.data(), text.size());
    static_cast<char*>(result)[text.size()] = '\0';
}

// Writes the lowest byte first whatever the machine's own order: 0x8002 in two bytes becomes 02
// 80.
void PutLittleEndian(void* result, std::uint32_t value, int bytes) {
    auto* out = static_cast<std::uint8_t*>(result);
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The filter has no options, so there is no dialog to show and nothing to keep.
bool CMFCallBackDisplayDialog() {
    return true;
}
bool CMFCallBackReadDialogValues() {
    return true;
}
bool CMFCallBackSaveDialogValues() {
    return true;
}

// Succeeds only when the parser reaches the end of the metafile and the writer then finishes its
// export. The input descriptor is closed by the metafile's destructor on every return.
bool Process(int input, int output) {
    ScriptWriter writer;
    MetafileInput metafile(input);
    // The export is begun before parsing because the parser's record calls go straight to the
    // writer.
    if (!writer.CMFCallBackBeginExport(output)) {
        writer.abandon();
        return false;
    }
    // A metafile that cannot be read or is none is the host's to tell of: the filter only fails.
    if (CMPParseCMFFile(metafile, writer) == ParseOutcome::Ended)
        return writer.CMFCallBackEndExport();
    writer.abandon();
    return false;
}

}  // namespace

}  // namespace tavrix::cdr

using namespace tavrix::cdr;

// An index outside the enumeration falls to the default, since the cast from 16 bits keeps its
// value.
std::int16_t FILTERINFORMATION(std::int16_t index, void* result) {
    switch (static_cast<Information>(index)) {
    case Information::Description: PutText(result, FilterString(StringId::Description)); return 1;
    case Information::FilterType: PutLittleEndian(result, kFilterType | kExportFilterFlag, 2); return 1;
    case Information::VersionText: PutText(result, FilterString(StringId::VersionText)); return 1;
    case Information::VersionNumber: PutLittleEndian(result, kVersionNumber, 2); return 1;
    case Information::FilePattern: PutText(result, FilterString(StringId::ScriptFilePattern)); return 1;
    case Information::TypeName: PutText(result, FilterString(StringId::ScriptTypeName)); return 1;
    case Information::ExportCapabilities: PutLittleEndian(result, kExportCapabilities, 4); return 1;
    case Information::TextCapabilities: PutLittleEndian(result, kTextCapabilities, 4); return 1;
    case Information::MaxPolygonSize: PutLittleEndian(result, kMaxPolygonSize, 4); return 1;
    default: return 0;
    }
}

// Without a callback nothing is stored and 0 is returned.
std::int16_t FILTERINITIALIZE(FilterHostData hostData) {
    if (!hostData)
        return 0;
    // Must come first: both questions below go through the stored callback.
    SetHostData(hostData);
    SetIniPathname(AskHostText(kProfilePath, kProfilePathLength));
    const bool displayDialog = AskHostValue(kDisplayDialog, 1) != 0;
    const bool asked = displayDialog ? CMFCallBackDisplayDialog() : CMFCallBackReadDialogValues();
    return asked && CMFCallBackSaveDialogValues() ? 1 : 0;
}

std::int16_t FILTERPROCESS(int input, int output) {
    return Process(input, output) ? 1 : 0;
}

std::int16_t FILTERSHUTDOWN() {
    return 1;
}

void CdrFilterSetMessageSink(FilterMessageSink sink, void* context) {
    SetMessageSink(sink, context);
}
