// Reads the commands of a drawing section. They carry no length, so an unknown code ends the reading.
#pragma once

#include "script/commands.h"
#include "script/container.h"

namespace tavrix {

class QnlReader {
public:
    /// `stream` is at the first command, behind the section's `header`.
    QnlReader(std::istream& stream, const QNL_HEADER& header);

    /// Reads the next command, with its extension block, into `command`. The end of the file is `IoFailed`.
    QnlResult ReadOneQnlCMD(QNL_CMDINFO& command);

private:
    QnlResult readPayload(QNL_CMDINFO& command);
    QnlResult readFixedPayload(QnlPayload& payload, std::size_t size);
    QnlResult readExtension(QNL_CMDINFO& command);

    std::istream& stream_;
    QNL_HEADER header_;
    /// Only the next code tells whether an extension block follows. It is kept, since seeking back would
    /// empty the stream's buffer.
    std::optional<QnlCode> nextCode_;
};

/// Hands every command to `handler`. True only when the handler has answered `Finished`.
bool ParseQuennel(std::istream& stream, const QNL_HEADER& header, const QnlHandler& handler);

}  // namespace tavrix
