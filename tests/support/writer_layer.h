// The program's writer layer as its source tree shows it: the functions of
// the core's writer files that create, replace, rename or remove a file or
// a folder, and the source files elsewhere in the program that call one of
// them, or make such a system call themselves. A table whose rows must
// cover every writer takes them from here, so that a new writer function,
// or a new caller, is found by itself.
//
// A function writes when its body makes a write call of the system (a
// rename, a removal, a new entry, a write at an offset, a file step of the
// seams) or calls a function that writes; a call whose arguments open to
// read (ReadOnly, O_RDONLY), or not to make a missing folder, writes
// nothing. Flushes are not writes.
#pragma once

#include "tests/support/temp_installation_folder.h"

#include <QFile>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <map>
#include <vector>

namespace writer_layer {

// The modules of the writer layer, under vd/core.
inline const QStringList kModules = {QStringLiteral("file_set"),       QStringLiteral("file_replacement_batch"),
                                     QStringLiteral("file_steps"),     QStringLiteral("record_file"),
                                     QStringLiteral("guarded_folder"), QStringLiteral("modFileManip"),
                                     QStringLiteral("posix_file")};

// The write calls of the system and of the program's file steps.
inline const QRegularExpression kWriteCall(QStringLiteral(
    "\\bFiles\\.(writeFlushed|writeFlushedIn|rename|renameBetween|remove|removeIn|writeAt|createNew)\\b"
    "|::(rename|renameat|renameat2|unlink|unlinkat|mkdir|mkdirat|rmdir|link|linkat|ftruncate|pwrite|pwrite64|write"
    "|copy_file_range)\\s*\\(|\\bO_CREAT\\b|\\bO_TMPFILE\\b"));

// A call that opens to read, or that asks not to make a folder missing,
// which writes nothing whatever it calls.
inline bool opensToRead(const QString& call)
{
    static const QRegularExpression reading(QStringLiteral("ReadOnly|O_RDONLY|Missing::(Skip|Refuse)"));
    return reading.match(call).hasMatch();
}

// `source` without its comments, and with its string and character
// literals emptied (a brace in a string is no block).
inline QString codeOf(QString source)
{
    static const QRegularExpression comments(QStringLiteral("//[^\\n]*|/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression strings(QStringLiteral("\"(?:\\\\.|[^\"\\\\\\n])*\"|'(?:\\\\.|[^'\\\\\\n])*'"));
    return source.remove(comments).replace(strings, QStringLiteral("\"\""));
}

inline QString codeOfFile(const QString& relative)
{
    QFile file(sourceTree() + u'/' + relative);
    return file.open(QIODevice::ReadOnly) ? codeOf(QString::fromUtf8(file.readAll())) : QString();
}

// A function defined in a source file: its class (none for a free
// function), its name and its body.
struct Definition {
    QString owner;
    QString name;
    QString body;
};

// The functions defined in `code` outside any other function: at the top,
// in a namespace, or in a class or struct defined there.
inline std::vector<Definition> definitionsIn(const QString& code)
{
    static const QRegularExpression scope(QStringLiteral("\\bnamespace\\b|\\bextern\\b"));
    static const QRegularExpression classHead(QStringLiteral("\\b(?:class|struct)\\s+(\\w+)[^(]*$"));
    static const QRegularExpression functionHead(QStringLiteral("(?:(\\w+)::)?(~?\\w+)\\s*\\("));
    std::vector<Definition> found;
    QStringList classes; // the classes open around the place, innermost last; "" for a namespace
    qsizetype headStart = 0;
    for (qsizetype at = 0; at < code.size(); ++at) {
        const QChar c = code[at];
        if (c == u';') {
            headStart = at + 1;
        } else if (c == u'}') {
            if (!classes.isEmpty())
                classes.removeLast();
            headStart = at + 1;
        } else if (c == u'{') {
            const QString head = code.mid(headStart, at - headStart);
            const QRegularExpressionMatch isClass = classHead.match(head);
            if (scope.match(head).hasMatch() || isClass.hasMatch()) {
                classes << (isClass.hasMatch() ? isClass.captured(1) : QString());
                headStart = at + 1;
                continue;
            }
            qsizetype end = at + 1;
            for (int depth = 1; depth > 0 && end < code.size(); ++end)
                depth += code[end] == u'{' ? 1 : code[end] == u'}' ? -1 : 0;
            if (const QRegularExpressionMatch function = functionHead.match(head); function.hasMatch()) {
                const QString owner = function.captured(1).isEmpty() && !classes.isEmpty() ? classes.last()
                                                                                        : function.captured(1);
                found.push_back({owner, function.captured(2), code.mid(at, end - at)});
            }
            at = end - 1;
            headStart = end;
        }
    }
    return found;
}

// Whether `code` calls one of `names` (as a free function, a qualified one,
// a member or a function's address) other than to read.
inline bool callsOneOf(const QString& code, const QStringList& names)
{
    QStringList named = names;
    named.removeIf([&code](const QString& name) { return !code.contains(name); });
    if (named.isEmpty())
        return false;
    const QString alternatives = named.join(u'|');
    const QRegularExpression call(
        QStringLiteral("(?:(?<![\\w])(?:\\w+::)?|\\.|->)(%1)\\s*\\([^;]*|&\\w+::(%1)\\b").arg(alternatives));
    for (QRegularExpressionMatchIterator calls = call.globalMatch(code); calls.hasNext();)
        if (!opensToRead(calls.next().captured(0)))
            return true;
    return false;
}

// A writer function of the layer: its class (none for a free function) and name.
struct Writer {
    QString owner;
    QString name;
    QString shown() const { return owner.isEmpty() ? name : owner + QStringLiteral("::") + name; }
};

// The functions the layer's headers declare that write.
inline std::vector<Writer> writerFunctions()
{
    std::vector<Definition> definitions;
    QString headers;
    for (const QString& module : kModules) {
        for (Definition& definition : definitionsIn(codeOfFile(QStringLiteral("vd/core/%1.cpp").arg(module))))
            definitions.push_back(std::move(definition));
        headers += codeOfFile(QStringLiteral("vd/core/%1.h").arg(module));
    }
    // Those that make a write call, then those that call one of them,
    // until no more are found.
    QSet<QString> writing;
    for (const Definition& definition : definitions)
        if (kWriteCall.match(definition.body).hasMatch())
            writing << definition.name;
    for (bool more = true; more;) {
        more = false;
        const QStringList names(writing.begin(), writing.end());
        for (const Definition& definition : definitions)
            if (!writing.contains(definition.name) && callsOneOf(definition.body, names)) {
                writing << definition.name;
                more = true;
            }
    }
    std::vector<Writer> writers;
    for (const Definition& definition : definitions) {
        const QRegularExpression declared(QStringLiteral("\\b%1\\s*\\(").arg(definition.name));
        const bool listed = std::any_of(writers.begin(), writers.end(), [&](const Writer& writer) {
            return writer.owner == definition.owner && writer.name == definition.name;
        });
        if (writing.contains(definition.name) && declared.match(headers).hasMatch() && !listed)
            writers.push_back({definition.owner, definition.name});
    }
    return writers;
}

// The names `code` gives objects of the class `owner`: variables, members
// and parameters declared of it, functions that return one, or variables
// set from one of its functions.
inline QStringList objectsOf(const QString& code, const QString& owner)
{
    const QRegularExpression declared(
        QStringLiteral("\\b%1\\s*[&*]?\\s+(\\w+)|\\b(\\w+)\\s*=\\s*%1::").arg(owner));
    QStringList names;
    for (QRegularExpressionMatchIterator found = declared.globalMatch(code); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        names << (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
    }
    names.removeDuplicates();
    return names;
}

// Whether `code` calls `writer` other than to read: a free function by its
// name, a member function on an object of its class (a temporary, or one
// the code names), or by its class's name.
inline bool calls(const QString& code, const Writer& writer)
{
    if (!code.contains(writer.name))
        return false;
    QString call = QStringLiteral("(?<![\\w.>])(?:\\w+::)?%1\\s*\\([^;]*").arg(writer.name);
    if (!writer.owner.isEmpty()) {
        QStringList objects = objectsOf(code, writer.owner);
        objects << writer.owner;
        call = QStringLiteral("(?:\\b(?:%1)(?:\\([^;]*?\\))?(?:\\.|->)|\\b%2::)%3\\s*\\([^;]*")
                   .arg(objects.join(u'|'), writer.owner, writer.name);
    }
    for (QRegularExpressionMatchIterator calls = QRegularExpression(call).globalMatch(code); calls.hasNext();)
        if (!opensToRead(calls.next().captured(0)))
            return true;
    return false;
}

// The program's source files outside the layer that call a writer of it or
// make a write call of their own, relative to the source tree, each with
// what it calls.
inline std::map<QString, QStringList> writerCallers()
{
    const std::vector<Writer> writers = writerFunctions();
    std::map<QString, QStringList> callers;
    QDirIterator it(sourceTree() + QStringLiteral("/vd"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = it.next().mid(sourceTree().size() + 1);
        if (kModules.contains(QFileInfo(relative).completeBaseName()) && relative.startsWith(QStringLiteral("vd/core/")))
            continue;
        // With its header, which declares the members it calls on.
        const QString code = codeOfFile(relative) + codeOfFile(relative.chopped(4) + QStringLiteral(".h"));
        QStringList called;
        for (const Writer& writer : writers)
            if (calls(code, writer))
                called << writer.shown();
        if (const QRegularExpressionMatch own = kWriteCall.match(code); own.hasMatch())
            called << own.captured(0).trimmed();
        if (!called.isEmpty())
            callers[relative] = called;
    }
    return callers;
}

} // namespace writer_layer
