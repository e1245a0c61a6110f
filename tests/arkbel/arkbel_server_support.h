// A fixture that loads the server library Arkbel.so as a client would:
// registered in the temporary installation's registry, objects made through
// the class factories, results checked through the thread's error info.
#pragma once

#include "arkbel/ARKBELLib.h"
#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "tests/arkbel/zip_test_support.h"

#include <QString>

#include <string>

// The failure of a member as the client sees it.
struct ComFailure {
    platform::com::HRESULT result = platform::com::S_OK;
    std::string description; // of the thread's error info; empty when there was none
    std::string source;
    platform::com::GUID guid = platform::com::GUID_NULL;

    bool operator==(const ComFailure& other) const = default;
};
void PrintTo(const ComFailure& failure, std::ostream* os);

class ArkbelServer : public ZipTest {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::com::ComPtr<ARKBELLib::IArchive> newArchive() const;
    platform::com::ComPtr<ARKBELLib::IFile> newFile() const;
    platform::com::ComPtr<ARKBELLib::IFiles> filesOf(const platform::com::ComPtr<ARKBELLib::IArchive>& archive) const;
    // An automation string of a text (freed by the fixture at the end of the test).
    platform::com::BSTR text(const std::string& value);
    // Takes the thread's error info after a call that returned `result`.
    static ComFailure failure(platform::com::HRESULT result);

    void* m_library = nullptr;

private:
    std::vector<platform::com::Bstr> m_texts;
};
