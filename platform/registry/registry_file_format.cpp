/*
 * Turns a registry tree into text and back. Writing walks each root depth first and collects
 * everything in one string. Reading takes the lines in order through one shared reader: a key line
 * selects the current key, and the value lines after it are stored there. Parsing helpers report
 * damage by throwing, and the outermost read function turns that into an empty result with a
 * message, so a half-read tree never reaches the caller. Writer and reader mirror each other, so a
 * change of syntax on one side needs its match on the other.
 */
#include "platform/registry/registry_file_format.h"

#include <QStringDecoder>

namespace platform::registry::detail {

namespace {

const QString FileHeader = QStringLiteral("Windows Registry Editor Version 5.00");
// The line after the header of a file this program writes, and the line it
// writes last: a file that announces the end line and lacks it was cut
// short, at whatever byte. Both are comments to the registry editor.
const QString CompletePromise = QStringLiteral("; This file is whole only when its last line is \"; end\".");
// The reader compares this with the last line exactly. Changing it while the promise line stays
// the same would make files already saved count as cut short.
const QString EndLine = QStringLiteral("; end");
// A threshold, not a hard limit: length is tested after a byte and its comma are added, so a
// 76-character line still takes three more, and the backslash makes 80.
constexpr int HexLineWidth = 76; // wrap hex data like the registry editor does

QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        // Only backslash and quote are escaped, so C:\a becomes "C:\\a". A line break would pass
        // through and split the line, so it must be kept out beforehand.
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

// The text of a REG_SZ value when "text" form gives back exactly its bytes.
std::optional<QString> plainText(const QByteArray& data)
{
    // The first zero must also be the last byte: "a",0 passes, while "a",0,0 has its first zero at
    // 1 instead of 2 and goes to hex.
    if (data.isEmpty() || data.back() != '\0' || data.indexOf('\0') != data.size() - 1)
        return std::nullopt;
    const QByteArray utf8 = data.left(data.size() - 1);
    QString text = QString::fromUtf8(utf8);
    // Decoding replaces invalid UTF-8, so encoding again and comparing reveals bytes that the text
    // form would alter.
    if (text.toUtf8() != utf8 || text.contains(u'\n') || text.contains(u'\r'))
        return std::nullopt;
    return text;
}

// Full lines move to `out`, while the unfinished rest stays in `line` for the caller to end. Empty
// data adds just the prefix.
void appendHex(QString& line, const QString& prefix, const QByteArray& data, QString& out)
{
    line += prefix;
    for (qsizetype i = 0; i < data.size(); ++i) {
        line += QString::asprintf("%02x", static_cast<unsigned char>(data[i]));
        if (i + 1 < data.size()) {
            line += u',';
            // Tested only when another byte follows, so a continuation backslash is never left
            // without a next line.
            if (line.size() > HexLineWidth) {
                out += line + QStringLiteral("\\\n");
                line = QStringLiteral("  ");
            }
        }
    }
}

void writeValue(const RegistryValueEntry& value, QString& out)
{
    // The default value is a bare @, while a value really named "@" gets quotes, which keeps the
    // two apart.
    QString line = value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
    line += u'=';
    if (value.type == REG_SZ && plainText(value.data)) {
        line += quoted(*plainText(value.data));
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        // Starts at the last byte because the data is little-endian: 2a 00 00 00 becomes 0000002a.
        quint32 number = 0;
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(value.data[i]);
        line += QString::asprintf("dword:%08x", number);
    } else if (value.type == REG_BINARY) {
        appendHex(line, QStringLiteral("hex:"), value.data, out);
    } else {
        // Takes whatever has no shorter form, with the type in hex: a REG_DWORD of three bytes
        // becomes hex(4): and keeps its odd size.
        appendHex(line, QStringLiteral("hex(%1):").arg(value.type, 0, 16), value.data, out);
    }
    out += line + u'\n';
}

void writeKey(const RegistryKey& key, const QString& path, bool isRoot, QString& out)
{
    // An empty key still needs its section or it would vanish on the next load. A root exists in
    // every tree, so it is written only when it holds values.
    if (!isRoot || !key.values().empty()) {
        out += u'[' + path + QStringLiteral("]\n");
        for (const auto& value : key.values())
            writeValue(value, out);
        out += u'\n';
    }
    for (const auto& sub : key.subKeys())
        writeKey(*sub, path + u'\\' + sub->name(), false, out);
}

// Reads the lines of a file one by one, keeping count for messages.
class LineReader {
public:
    // Splitting "a\nb\n" gives a third, empty piece, which is dropped here. The text must
    // therefore end in a line feed, or a real line would be lost.
    explicit LineReader(const QString& text) : m_lines(text.split(u'\n')) { m_lines.removeLast(); }
    bool atEnd() const { return m_next >= m_lines.size(); }
    // Does not check for the end; callers test atEnd() first.
    QString next() { return withoutReturn(m_lines[m_next++]); }
    // The index has already moved on, so it equals the one-based number of the line last taken.
    // For wrapped hex data that is the latest continuation line.
    qsizetype lineNumber() const { return m_next; }
    // The next line without taking it, and the file's last line.
    QString peek() const { return withoutReturn(m_lines[m_next]); }
    QString last() const { return m_lines.isEmpty() ? QString() : withoutReturn(m_lines.last()); }

private:
    static QString withoutReturn(QString line)
    {
        if (line.endsWith(u'\r'))
            line.chop(1);
        return line;
    }

    QStringList m_lines;
    qsizetype m_next = 0;
};

struct ParseError {
    QString reason;
};

// Reads a "quoted" text at `pos`, undoing the \\ and \" escapes.
QString readQuoted(const QString& line, qsizetype& pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        throw ParseError{QStringLiteral("a quoted text was expected")};
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return text;
        }
        if (c == u'\\') {
            // Steps over the backslash so that the escaped character is appended below without
            // being taken for a closing quote.
            if (++pos >= line.size() || (line[pos] != u'\\' && line[pos] != u'"'))
                throw ParseError{QStringLiteral("an unknown escape in a quoted text")};
        }
        text += line[pos];
    }
    throw ParseError{QStringLiteral("a quoted text is not closed")};
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

QString trimmedEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

QByteArray readHexBytes(QString data, LineReader& lines)
{
    // Each pass removes one continuation backslash and takes one more line, so "01,\" and "  02"
    // join to "01,02". The lines are used up in the shared reader, and the main loop resumes after
    // the value.
    while ((data = trimmedEnd(data)).endsWith(u'\\')) {
        data.chop(1);
        if (lines.atEnd())
            throw ParseError{QStringLiteral("hex data continues past the end of the file")};
        data += lines.next().trimmed();
    }
    QByteArray bytes;
    // Empty data is valid. Without this exit the split would give one empty token, which is
    // rejected below.
    if (data.trimmed().isEmpty())
        return bytes;
    for (const QString& token : data.split(u',')) {
        const QString digits = token.trimmed();
        if (digits.size() != 2 || hexDigit(digits[0]) < 0 || hexDigit(digits[1]) < 0)
            throw ParseError{QStringLiteral("\"%1\" is not a byte in hex").arg(token)};
        bytes += static_cast<char>(hexDigit(digits[0]) * 16 + hexDigit(digits[1]));
    }
    return bytes;
}

RegistryValueEntry readValue(const QString& line, LineReader& lines)
{
    RegistryValueEntry value;
    qsizetype pos = 0;
    if (line.startsWith(u'@'))
        pos = 1;
    else
        value.name = readQuoted(line, pos);
    if (pos >= line.size() || line[pos] != u'=')
        throw ParseError{QStringLiteral("\"=\" was expected after the value name")};
    const QString data = line.mid(pos + 1);

    if (data.startsWith(u'"')) {
        qsizetype at = 0;
        const QString text = readQuoted(data, at);
        if (!data.mid(at).trimmed().isEmpty())
            throw ParseError{QStringLiteral("text follows the closing quote")};
        value.type = REG_SZ;
        // Puts back the terminating zero that the writer left out of the quoted form.
        value.data = textValueBytes(text);
    } else if (data.startsWith(QStringLiteral("dword:"))) {
        const QString digits = data.mid(6).trimmed();
        if (digits.size() != 8)
            throw ParseError{QStringLiteral("a dword needs eight hex digits")};
        quint32 number = 0;
        for (QChar c : digits) {
            if (hexDigit(c) < 0)
                throw ParseError{QStringLiteral("a dword needs eight hex digits")};
            number = number * 16 + static_cast<quint32>(hexDigit(c));
        }
        value.type = REG_DWORD;
        for (int i = 0; i < 4; ++i)
            value.data += static_cast<char>((number >> (8 * i)) & 0xff);
    } else if (data.startsWith(QStringLiteral("hex:"))) {
        value.type = REG_BINARY;
        value.data = readHexBytes(data.mid(4), lines);
    } else if (data.startsWith(QStringLiteral("hex("))) {
        const qsizetype close = data.indexOf(QStringLiteral("):"));
        bool ok = false;
        // In "hex(2):25,00" the ")" is at 5, so the type is the one character at 4 and the data
        // starts at 7. A missing or empty type leaves `ok` false.
        value.type = close > 4 ? data.mid(4, close - 4).toUInt(&ok, 16) : 0;
        if (!ok)
            throw ParseError{QStringLiteral("the type of hex data is not readable")};
        value.data = readHexBytes(data.mid(close + 2), lines);
    } else {
        throw ParseError{QStringLiteral("the value's data is not readable")};
    }
    return value;
}

RegistryKey& readSection(const QString& line, RegistryTree& tree)
{
    if (!line.endsWith(u']') || line.size() < 3)
        throw ParseError{QStringLiteral("a key line must end in \"]\"")};
    const QStringList parts = line.mid(1, line.size() - 2).split(u'\\');
    Root root;
    if (!rootFromName(parts.first(), &root))
        throw ParseError{QStringLiteral("\"%1\" is not a root key").arg(parts.first())};
    RegistryKey* key = &tree.root(root);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Stricter than the key paths callers pass: a doubled or trailing backslash counts as
        // damage here.
        if (parts[i].isEmpty())
            throw ParseError{QStringLiteral("a key name is empty")};
        key = &key->subKey(parts[i]);
    }
    return *key;
}

} // namespace

QByteArray writeRegistryFile(const RegistryTree& tree)
{
    // Even an empty tree gives a readable file, since the promise line frees the reader from
    // demanding a key.
    QString out = FileHeader + u'\n' + CompletePromise + QStringLiteral("\n\n");
    for (Root root : {Root::LocalMachine, Root::ClassesRoot})
        writeKey(tree.root(root), rootName(root), true, out);
    return (out + EndLine + u'\n').toUtf8();
}

std::optional<RegistryTree> readRegistryFile(const QByteArray& contents, QString* error)
{
    RegistryTree tree;
    auto fail = [&](const QString& reason) -> std::optional<RegistryTree> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (contents.isEmpty())
        return fail(QStringLiteral("the file is empty"));
    // Catches a cut inside the last line, even one that loses only its line feed, and ensures what
    // LineReader relies on.
    if (!contents.endsWith('\n'))
        return fail(QStringLiteral("the last line is cut short"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(contents);
    if (decoder.hasError())
        return fail(QStringLiteral("the file is not UTF-8 text"));

    LineReader lines(text);
    QString header = lines.next();
    if (header.startsWith(QChar(0xfeff)))
        header.remove(0, 1);
    if (header.trimmed() != FileHeader)
        return fail(QStringLiteral("line 1: the header \"%1\" is missing").arg(FileHeader));

    if (!lines.atEnd() && lines.peek() == CompletePromise) {
        // A cut right after the promise line is caught too, as the promise is then itself the last
        // line. Even a blank line added after the end line makes the file count as damaged.
        if (lines.last() != EndLine)
            return fail(QStringLiteral("the end line \"%1\" is missing: the file was cut short").arg(EndLine));
    } else if (!text.contains(QStringLiteral("\n["))) {
        // A file written before the end line was written always holds keys.
        return fail(QStringLiteral("no key follows the header: the file was cut short"));
    }

    RegistryKey* current = nullptr;
    try {
        while (!lines.atEnd()) {
            const QString line = lines.next();
            // Used only to skip blanks and comments. The tests below look at the untrimmed line,
            // so an indented key or value is an error.
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(u';'))
                continue;
            if (line.startsWith(u'[')) {
                current = &readSection(trimmedEnd(line), tree);
            } else if (line.startsWith(u'"') || line.startsWith(u'@')) {
                if (!current)
                    throw ParseError{QStringLiteral("a value comes before any key")};
                const RegistryValueEntry value = readValue(line, lines);
                current->setValue(value.name, value.type, value.data);
            } else {
                throw ParseError{QStringLiteral("the line is neither a key nor a value")};
            }
        }
    } catch (const ParseError& parseError) {
        return fail(QStringLiteral("line %1: %2").arg(lines.lineNumber()).arg(parseError.reason));
    }
    return tree;
}

} // namespace platform::registry::detail
