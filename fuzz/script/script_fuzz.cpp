// Any bytes are read as commands, in the byte order that the first byte picks, and whatever is read is
// written again so that it reads the same.
#include <cstdlib>
#include <sstream>

#include "script/command_reader.h"
#include "script/command_writer.h"

using namespace tavrix;

namespace {

/// The commands read before the stream ends or fails, written again little-endian.
std::string Rewritten(const std::string& commands, ByteOrder order) {
    std::istringstream in(commands);
    std::ostringstream out;
    QnlWriter writer(out);
    ParseQuennel(in, {.byteOrder = order}, [&](const QNL_CMDINFO& command) {
        if (writer.WriteOneQnlCMD(command) != QnlResult::Done)
            std::abort();
        return QnlResult::Done;
    });
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const ByteOrder order =
        data[0] % 2 == 0 ? ByteOrder::LeastSignificantFirst : ByteOrder::MostSignificantFirst;
    const std::string once = Rewritten(std::string(AsText({data + 1, size - 1})), order);
    if (Rewritten(once, kHostOrder) != once)
        std::abort();
    return 0;
}
