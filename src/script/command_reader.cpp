#include "script/command_reader.h"

#include "script/field_walk.h"

namespace tavrix {
namespace {

constexpr QnlVersion kOldBitmapVersion{3, 0};

class FieldReader {
public:
    FieldReader(std::istream& stream, ByteOrder order) : stream_(stream), order_(order) {}

    QnlResult result() const {
        return nameTooLong_ ? QnlResult::NameTooLong : stream_ ? QnlResult::Done : QnlResult::IoFailed;
    }

    template <class Field>
    Field read() {
        Field field{};
        (*this)(field);
        return field;
    }

    template <PackedNumber Number>
    void operator()(Number& number) {
        number = IOReadOne<Number>(stream_, order_);
    }

    void operator()(std::string& text) { text = IOReadSTRING(stream_, read<std::uint16_t>()); }
    void operator()(Bytes& buffer) { buffer = IOReadBUFFER(stream_, read<std::uint32_t>()); }

    void operator()(QNL_NAME& name) {
        const auto length = read<std::uint16_t>();
        if (length > kMaxNameLength) {
            nameTooLong_ = true;
            stream_.setstate(std::ios::failbit);
        }
        name.text = IOReadSTRING(stream_, length);
    }

    template <class Element>
    void operator()(std::vector<Element>& list) {
        list.resize(read<std::uint16_t>());
        for (Element& element : list)
            ForEachField(element, *this);
    }

private:
    std::istream& stream_;
    ByteOrder order_;
    bool nameTooLong_ = false;
};

/// Takes the numbers of a fixed payload from its bytes.
class PackedFieldReader {
public:
    PackedFieldReader(ByteView bytes, ByteOrder order)
        : bytes_(bytes, order == kHostOrder ? std::endian::little : std::endian::big) {}

    template <PackedNumber Number>
    void operator()(Number& number) {
        number = bytes_.read<Number>();
    }

    // A fixed payload has nothing else.
    void operator()(auto&) {}

private:
    ByteReader bytes_;
};

std::optional<QnlExtItem> ReadItem(FieldReader& fields, QnlCode code) {
    switch (code) {
    case CMD_EXT_FLOAT8: return fields.read<FLOAT8>();
    case CMD_EXT_LONG4: return fields.read<LONG4>();
    case CMD_EXT_SHORT2: return fields.read<SHORT2>();
    case CMD_EXT_CHAR: return fields.read<char>();
    case CMD_EXT_STRING: return fields.read<std::string>();
    case CMD_EXT_BUFFER: return fields.read<Bytes>();
    default: return std::nullopt;
    }
}

}  // namespace

QnlReader::QnlReader(std::istream& stream, const QNL_HEADER& header) : stream_(stream), header_(header) {}

QnlResult QnlReader::ReadOneQnlCMD(QNL_CMDINFO& command) {
    if (header_.format != QnlFormat::Binary || header_.skipCommands != 0)
        return QnlResult::BadFormat;
    command.code = nextCode_ ? *nextCode_ : IOReadOne<QnlCode>(stream_, header_.byteOrder);
    command.extension.items.clear();
    if (!stream_)
        return QnlResult::IoFailed;
    if (const QnlResult result = readPayload(command); result != QnlResult::Done)
        return result;

    // The file may end here: that fails the next command, not this one.
    nextCode_ = IOReadOne<QnlCode>(stream_, header_.byteOrder);
    if (nextCode_ != CMD_EXT_BEGIN)
        return QnlResult::Done;
    nextCode_.reset();
    return readExtension(command);
}

QnlResult QnlReader::readPayload(QNL_CMDINFO& command) {
    const QnlPayload* blank = BlankPayloadOf(command.code);
    if (!blank)
        return QnlResult::UnknownCode;
    command.payload = *blank;
    if (command.code == CMD_BITMAP_INFO && header_.version != QueryQnlEngineVersion()) {
        if (header_.version != kOldBitmapVersion || header_.byteOrder != ByteOrder::MostSignificantFirst)
            return QnlResult::UnknownVersion;
        command.payload = payload::BitmapVersion3{};
    }
    if (const std::optional<std::size_t> size = FixedSizeOf(command.payload))
        return readFixedPayload(command.payload, *size);
    FieldReader fields(stream_, header_.byteOrder);
    ForEachField(command.payload, fields);
    return fields.result();
}

QnlResult QnlReader::readFixedPayload(QnlPayload& payload, std::size_t size) {
    std::array<char, kLargestFixedPayload> bytes;
    if (size == 0)
        return QnlResult::Done;
    const auto wanted = static_cast<std::streamsize>(size);
    if (size > bytes.size() || stream_.rdbuf()->sgetn(bytes.data(), wanted) != wanted) {
        stream_.setstate(std::ios::failbit);
        return QnlResult::IoFailed;
    }
    PackedFieldReader fields(AsBytes({bytes.data(), size}), header_.byteOrder);
    ForEachField(payload, fields);
    return QnlResult::Done;
}

QnlResult QnlReader::readExtension(QNL_CMDINFO& command) {
    FieldReader fields(stream_, header_.byteOrder);
    command.extension.creatorId = fields.read<SHORT2>();
    const auto owner = fields.read<QnlCode>();
    for (auto code = fields.read<QnlCode>(); stream_ && code != CMD_EXT_END; code = fields.read<QnlCode>()) {
        std::optional<QnlExtItem> item = ReadItem(fields, code);
        if (!item)
            return QnlResult::ForeignExtension;
        if (owner == command.code)
            command.extension.items.push_back(std::move(*item));
    }
    return fields.result();
}

bool ParseQuennel(std::istream& stream, const QNL_HEADER& header, const QnlHandler& handler) {
    QnlReader reader(stream, header);
    QNL_CMDINFO command;
    QnlResult result = QnlResult::Done;
    while (result == QnlResult::Done && reader.ReadOneQnlCMD(command) == QnlResult::Done)
        result = handler(command);
    return result == QnlResult::Finished;
}

}  // namespace tavrix
