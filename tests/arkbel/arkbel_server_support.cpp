/*
 * Loads and registers the server library for each test, makes its objects through CoCreateInstance
 * and turns the thread's error info into a value that tests can compare. Objects can be made once
 * SetUp has registered the classes. Strings from text() stay owned by the fixture until TearDown
 * drops them.
 */
#include "tests/arkbel/arkbel_server_support.h"

#include "platform/com/class_registry.h"
#include "platform/com/error_info.h"

#include <dlfcn.h>

using namespace platform::com;

// GoogleTest finds this by argument-dependent lookup and prints both sides of a failed comparison
// with it.
void PrintTo(const ComFailure& failure, std::ostream* os)
{
    *os << "result 0x" << std::hex << static_cast<std::uint32_t>(failure.result) << std::dec << ", \""
        << failure.description << "\" from \"" << failure.source << "\", " << guidToString(failure.guid).toStdString();
}

void ArkbelServer::SetUp()
{
    ZipTest::SetUp();
    m_library = dlopen(ARKBEL_SERVER_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_library, nullptr) << dlerror();
    const auto registerServer = reinterpret_cast<DllRegisterServerFunction>(dlsym(m_library, "DllRegisterServer"));
    ASSERT_EQ(registerServer(), S_OK);
}

void ArkbelServer::TearDown()
{
    m_texts.clear();
    CoFreeUnusedLibraries();
    // Null when dlopen failed; GoogleTest runs TearDown even after a fatal failure in SetUp.
    if (m_library)
        dlclose(m_library);
    ZipTest::TearDown();
}

ComPtr<ARKBELLib::IArchive> ArkbelServer::newArchive() const
{
    ComPtr<ARKBELLib::IArchive> archive;
    EXPECT_EQ(CoCreateInstance(ARKBELLib::CLSID_Archive, nullptr, ARKBELLib::IArchive::iid, archive.outVoid()), S_OK);
    return archive;
}

ComPtr<ARKBELLib::IFile> ArkbelServer::newFile() const
{
    ComPtr<ARKBELLib::IFile> file;
    EXPECT_EQ(CoCreateInstance(ARKBELLib::CLSID_File, nullptr, ARKBELLib::IFile::iid, file.outVoid()), S_OK);
    return file;
}

ComPtr<ARKBELLib::IFiles> ArkbelServer::filesOf(const ComPtr<ARKBELLib::IArchive>& archive) const
{
    ComPtr<ARKBELLib::IFiles> files;
    EXPECT_EQ(archive->get_Files(files.out()), S_OK);
    return files;
}

BSTR ArkbelServer::text(const std::string& value)
{
    m_texts.emplace_back(QString::fromStdString(value));
    return m_texts.back().get();
}

ComFailure ArkbelServer::failure(HRESULT result)
{
    ComFailure failure;
    failure.result = result;
    ComPtr<IErrorInfo> info;
    // GetErrorInfo hands over the thread's error object and clears it, so a second call for the
    // same failure finds none. Without one, the texts stay empty and the GUID stays GUID_NULL.
    if (GetErrorInfo(0, info.out()) == S_OK && info) {
        const ErrorText error = readErrorInfo(info.get());
        failure.description = error.description.toStdString();
        failure.source = error.source.toStdString();
        info->GetGUID(&failure.guid);
    }
    return failure;
}
