/*
 * Matches the format names that Qt lists for the clipboard against one of two predicates. Offers()
 * stops at the names, while Offered() also fetches the bytes of the first match; both answer as
 * for an empty clipboard when Qt gives no data. They need a QGuiApplication to exist.
 */
#include "platform/clipboard.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>

namespace tavrix {
namespace {

constexpr QStringView kScriptFormatPrefix = u"Quennel";

/// A format of another program's own, as X11 and the Windows mapping of Qt name it.
bool IsScriptFormat(const QString& format) {
    static const QRegularExpression kWindowsName(
        QStringLiteral(R"re(^application/x-qt-windows-mime;value="([^"]*)")re"));
    // On Windows, application/x-qt-windows-mime;value="Quennel 2" is tested as Quennel 2; a name
    // without that wrapping is tested as it stands. The prefix must match in case.
    const QRegularExpressionMatch windowsName = kWindowsName.match(format);
    const QString name = windowsName.hasMatch() ? windowsName.captured(1) : format;
    return name.startsWith(kScriptFormatPrefix);
}

bool IsMetafileFormat(const QString& format) {
    const QString lower = format.toLower();
    return lower == u"image/x-wmf" || lower == u"image/wmf" || lower == u"application/x-msmetafile" ||
           lower.contains(u"cf_metafilepict") || lower.startsWith(u"application/x-openoffice-wmf");
}

bool Offers(bool (*wanted)(const QString&)) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && std::ranges::any_of(data->formats(), wanted);
}

std::optional<Bytes> Offered(bool (*wanted)(const QString&)) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return std::nullopt;
    for (const QString& format : data->formats()) {
        if (!wanted(format))
            continue;
        // The first match decides: if its data is empty, the result is an empty block, not
        // nullopt, and later formats are not tried.
        const QByteArray bytes = data->data(format);
        return Bytes(bytes.begin(), bytes.end());
    }
    return std::nullopt;
}

}  // namespace

// A block of nothing but NULs becomes an empty script, which still differs from nullopt, the
// answer when no such format is offered.
std::optional<Bytes> ClipboardScript() {
    std::optional<Bytes> script = Offered(IsScriptFormat);
    // The block of the clipboard may close with a NUL, which belongs to no script.
    while (script && !script->empty() && script->back() == 0)
        script->pop_back();
    return script;
}

std::optional<Bytes> ClipboardMetafile() {
    return Offered(IsMetafileFormat);
}

bool IsQnlInCboard() {
    return Offers(IsScriptFormat);
}

bool IsMetaFileInCboard() {
    return Offers(IsMetafileFormat);
}

}  // namespace tavrix
