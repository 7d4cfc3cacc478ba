#include "script/command_writer.h"

#include <utility>

#include "platform/beep.h"
#include "script/field_walk.h"

namespace tavrix {
namespace {

class FieldWriter {
public:
    explicit FieldWriter(std::ostream& stream) : stream_(stream) {}

    QnlResult result() const {
        return nameTooLong_ ? QnlResult::NameTooLong : stream_ ? QnlResult::Done : QnlResult::IoFailed;
    }

    template <PackedNumber Number>
    void operator()(const Number& number) {
        IOWriteOne<Number>(stream_, number);
    }

    void operator()(const std::string& text) {
        count<std::uint16_t>(text.size());
        IOWriteSTRING(stream_, text);
    }

    void operator()(const Bytes& buffer) {
        count<std::uint32_t>(buffer.size());
        IOWriteBUFFER(stream_, buffer);
    }

    void operator()(const QNL_NAME& name) {
        if (name.text.size() > kMaxNameLength) {
            nameTooLong_ = true;
            stream_.setstate(std::ios::failbit);
        }
        (*this)(name.text);
    }

    template <class Element>
    void operator()(const std::vector<Element>& list) {
        count<std::uint16_t>(list.size());
        for (const Element& element : list)
            ForEachField(element, *this);
    }

private:
    template <class Count>
    void count(std::size_t size) {
        if (!std::in_range<Count>(size))
            stream_.setstate(std::ios::failbit);
        IOWriteOne<Count>(stream_, static_cast<Count>(size));
    }

    std::ostream& stream_;
    bool nameTooLong_ = false;
};

/// Gathers a command's code and fixed payload, so that they go to the stream in one piece.
class PackedFieldWriter {
public:
    template <PackedNumber Number>
    void operator()(const Number& number) {
        const auto bytes = Pack(number);
        std::ranges::copy(bytes, bytes_.begin() + static_cast<std::ptrdiff_t>(size_));
        size_ += bytes.size();
    }

    // A fixed payload has nothing else.
    void operator()(const auto&) {}

    std::string_view text() const { return AsText({bytes_.data(), size_}); }

private:
    std::array<std::uint8_t, sizeof(QnlCode) + kLargestFixedPayload> bytes_;
    std::size_t size_ = 0;
};

void WriteQnlExtBlock(FieldWriter& fields, const QNL_CMDINFO& command, SHORT2 creatorId) {
    fields(CMD_EXT_BEGIN);
    fields(creatorId);
    fields(command.code);
    for (const QnlExtItem& item : command.extension.items) {
        if (item == QnlExtItem(std::string()) || item == QnlExtItem(Bytes()))
            continue;
        fields(static_cast<QnlCode>(CMD_EXT_FLOAT8 + item.index()));
        std::visit(fields, item);
    }
    fields(CMD_EXT_END);
}

}  // namespace

QnlWriter::QnlWriter(std::ostream& stream, const QNL_HEADER& header) : stream_(stream), header_(header) {}

QnlResult QnlWriter::WriteOneQnlCMD(const QNL_CMDINFO& command) {
    const QnlResult result = write(command);
    // Whatever the caller then says, the sound tells that the placed image is what failed.
    if (command.code == CMD_BITMAP_INFO && result != QnlResult::Done)
        SoundBeep();
    return result;
}

QnlResult QnlWriter::write(const QNL_CMDINFO& command) {
    if (header_.format != QnlFormat::Binary && header_.format != QnlFormat::Text)
        return QnlResult::BadFormat;
    if (header_.format == QnlFormat::Text || header_.skipCommands != 0)
        return QnlResult::Done;
    const QnlPayload* blank = BlankPayloadOf(command.code);
    if (!blank)
        return QnlResult::UnknownCode;
    if (command.payload.index() != blank->index() || header_.byteOrder != kHostOrder)
        return QnlResult::IoFailed;

    if (command.code == CMD_CREATOR)
        creatorId_ = command.as<SHORT2>();
    FieldWriter fields(stream_);
    if (FixedSizeOf(command.payload)) {
        PackedFieldWriter packed;
        packed(command.code);
        ForEachField(command.payload, packed);
        IOWriteSTRING(stream_, packed.text());
    } else {
        fields(command.code);
        ForEachField(command.payload, fields);
    }
    if (!command.extension.items.empty())
        WriteQnlExtBlock(fields, command, creatorId_);
    return fields.result();
}

QnlEmitter::QnlEmitter(std::ostream& stream)
    : handler_([writer = QnlWriter(stream)](const QNL_CMDINFO& command) mutable {
          return writer.WriteOneQnlCMD(command);
      }) {}

void QnlEmitter::put(QnlCode code, QnlPayload payload, std::vector<QnlExtItem> items) {
    ok_ = ok_ && handler_({code, std::move(payload), {std::move(items)}}) >= QnlResult::Done;
}

void QnlEmitter::putPattern(SHORT2 pattern) {
    if (std::exchange(lastPattern_, pattern) != pattern)
        put(CMD_PATTERN, pattern);
}

}  // namespace tavrix
