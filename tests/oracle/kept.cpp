/*
 * Turns a generated case into indented JSON and back. Writing goes down from case to objects,
 * outlines and nodes, and each node becomes a flat array of numbers; reading rebuilds the same
 * nesting and tells the form of a node by the length of its array. Writing ends by parsing its own
 * bytes and comparing the objects.
 */
#include "oracle/kept.h"

#include <stdexcept>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavrix::test::oracle {
namespace {

/// A node as its numbers: the end alone where it is the start or the way is straight, then a cubic's two
/// controls or an arc's centre, radius, start angle and sweep.
QJsonArray NodeJson(const PathNodeRecord& node) {
    QJsonArray numbers{node.end.x, node.end.y};
    if (const CurveDataRecord* curve = node.curve())
        for (const double number :
             {curve->control1.x, curve->control1.y, curve->control2.x, curve->control2.y})
            numbers.append(number);
    if (const Arc* arc = node.arc())
        for (const double number : {arc->centre.x, arc->centre.y, arc->radius, arc->startAngle, arc->sweep})
            numbers.append(number);
    return numbers;
}

PathNodeRecord NodeOf(const QJsonArray& numbers) {
    // An index past the end gives an undefined value, which reads as 0, so the end can be read
    // before the length is checked.
    const auto at = [&](int i) { return numbers[i].toDouble(); };
    PathNodeRecord node{.end = {at(0), at(1)}};
    // The length alone tells the form: 2 + 4 numbers are a cubic, 2 + 5 an arc, and 2 leave the
    // way as it was initialised. A new form needs a length of its own.
    if (numbers.size() == 6)
        node.way = CurveDataRecord{{at(2), at(3)}, {at(4), at(5)}};
    else if (numbers.size() == 7)
        node.way = Arc{{at(2), at(3)}, at(4), at(5), at(6)};
    else if (numbers.size() != 2)
        throw std::runtime_error("a kept node has " + std::to_string(numbers.size()) + " numbers");
    return node;
}

QJsonObject KeptJson(const KeptCase& kept) {
    QJsonArray objects;
    for (const std::vector<Outline>& object : kept.made.objects) {
        QJsonArray outlines;
        for (const Outline& outline : object) {
            QJsonArray nodes;
            for (const PathNodeRecord& node : outline.nodes())
                nodes.append(NodeJson(node));
            outlines.append(nodes);
        }
        objects.append(outlines);
    }
    return {{"row", QString::fromStdString(kept.row)},
            {"check", QString::fromStdString(kept.check)},
            {"seed", static_cast<qint64>(kept.seed)},
            {"draws", static_cast<qint64>(kept.draws)},
            {"description", QString::fromStdString(kept.made.description)},
            {"objects", objects}};
}

KeptCase KeptOf(const QJsonObject& json) {
    // A missing key raises no error: it reads as an empty string or 0.
    KeptCase kept{.row = json["row"].toString().toStdString(),
                  .check = json["check"].toString().toStdString(),
                  .seed = static_cast<unsigned>(json["seed"].toInteger()),
                  .draws = static_cast<unsigned long long>(json["draws"].toInteger()),
                  .made = {.description = json["description"].toString().toStdString()}};
    for (const QJsonValue object : json["objects"].toArray()) {
        // The reference holds because this object's outlines are all added before the next object
        // is. An object without outlines still keeps its position.
        std::vector<Outline>& outlines = kept.made.objects.emplace_back();
        for (const QJsonValue outline : object.toArray()) {
            std::vector<PathNodeRecord> nodes;
            for (const QJsonValue node : outline.toArray())
                nodes.push_back(NodeOf(node.toArray()));
            outlines.emplace_back(nodes);
        }
    }
    return kept;
}

}  // namespace

std::filesystem::path KeptFolder() {
    return std::filesystem::path(TAVRIX_ORACLE_FOLDER) / "kept";
}

KeptCase ReadKept(const std::filesystem::path& file) {
    QFile read(QString::fromStdString(file.string()));
    if (!read.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.string());
    // Text that is not JSON gives a null document and so a case without objects, not an exception.
    return KeptOf(QJsonDocument::fromJson(read.readAll()).object());
}

void WriteKept(const std::filesystem::path& file, const KeptCase& kept) {
    const QByteArray bytes = QJsonDocument(KeptJson(kept)).toJson(QJsonDocument::Indented);
    QFile write(QString::fromStdString(file.string()));
    // QFile buffers what it is given, so a full disk may show only at the flush.
    if (!write.open(QIODevice::WriteOnly) || write.write(bytes) != bytes.size() || !write.flush())
        throw std::runtime_error("cannot write " + file.string());
    // Only the objects are compared, number for number; the other fields are not.
    if (KeptOf(QJsonDocument::fromJson(bytes).object()).made.objects != kept.made.objects)
        throw std::runtime_error("the kept outlines do not read back as they were");
}

}  // namespace tavrix::test::oracle
