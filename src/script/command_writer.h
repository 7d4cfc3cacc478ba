// Writes the commands of a drawing section, little-endian. A drawing starts with CMD_CREATOR and
// CMD_DRAW_BEGIN, neither with an extension block, so that its page lies at a fixed place; it ends with
// CMD_DRAW_END.
#pragma once

#include "script/commands.h"
#include "script/container.h"

namespace tavrix {

class QnlWriter {
public:
    /// `stream` is behind the section's `header`. Nothing is written under a text or a skipping header.
    explicit QnlWriter(std::ostream& stream, const QNL_HEADER& header = {});

    /// After a failure the stream holds part of the command and is of no further use. A failed image
    /// record sounds the alert.
    QnlResult WriteOneQnlCMD(const QNL_CMDINFO& command);

private:
    QnlResult write(const QNL_CMDINFO& command);

    std::ostream& stream_;
    QNL_HEADER header_;
    SHORT2 creatorId_ = 0;
};

/// Feeds a handler with commands, and stops at its first refusal, so that a producer need ask only once.
class QnlEmitter {
public:
    explicit QnlEmitter(QnlHandler handler) : handler_(std::move(handler)) {}
    /// Writes the commands to `stream`.
    explicit QnlEmitter(std::ostream& stream);

    bool ok() const { return ok_; }

    void put(QnlCode code, QnlPayload payload = {}, std::vector<QnlExtItem> items = {});

    /// CMD_PATTERN, unless that pattern is in force already.
    void putPattern(SHORT2 pattern);

private:
    QnlHandler handler_;
    std::optional<SHORT2> lastPattern_;
    bool ok_ = true;
};

}  // namespace tavrix
