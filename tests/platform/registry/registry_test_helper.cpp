// Test helper: a second process that uses the registry store, so the tests
// can check what one process sees of another's writes.
//
//   registry_test_helper write <key path> <prefix> <count>
//       sets the REG_SZ values <prefix>0 .. <prefix><count-1> below HKEY_LOCAL_MACHINE
//   registry_test_helper dump
//       prints every key and value of both roots, in enumeration order:
//       "[ROOT\path]" and "name|type|hex of the data"
#include "platform/registry/registry.h"

#include <cstdio>
#include <cstring>

using namespace platform::registry;

namespace {

int write(const QString& keyPath, const QString& prefix, int count)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, keyPath, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return 1;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray data = textValueBytes(QString::number(i));
        if (RegSetValueEx(key, prefix + QString::number(i), REG_SZ,
                          reinterpret_cast<const unsigned char*>(data.constData()), static_cast<DWORD>(data.size()))
            != ERROR_SUCCESS)
            ++failures;
    }
    RegCloseKey(key);
    return failures == 0 ? 0 : 1;
}

void dumpKey(HKEY key, const QString& path)
{
    std::printf("[%s]\n", qPrintable(path));
    QString name;
    DWORD type = 0;
    QByteArray data;
    for (DWORD i = 0; RegEnumValue(key, i, &name, &type, &data) == ERROR_SUCCESS; ++i)
        std::printf("%s|%u|%s\n", qPrintable(name), type, data.toHex().constData());
    for (DWORD i = 0; RegEnumKey(key, i, &name) == ERROR_SUCCESS; ++i) {
        HKEY sub = nullptr;
        if (RegOpenKeyEx(key, name, 0, KEY_ALL_ACCESS, &sub) == ERROR_SUCCESS) {
            dumpKey(sub, path + u'\\' + name);
            RegCloseKey(sub);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 5 && std::strcmp(argv[1], "write") == 0)
        return write(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]), std::atoi(argv[4]));
    if (argc == 2 && std::strcmp(argv[1], "dump") == 0) {
        dumpKey(HKEY_LOCAL_MACHINE, QStringLiteral("HKEY_LOCAL_MACHINE"));
        dumpKey(HKEY_CLASSES_ROOT, QStringLiteral("HKEY_CLASSES_ROOT"));
        return 0;
    }
    std::fprintf(stderr, "usage: registry_test_helper write <key path> <prefix> <count> | dump\n");
    return 2;
}
