// State behind a const name: heap objects behind owning and shared
// pointers, closures with captures, and classes with a mutable member or an
// owning pointer member named through an alias or auto; beside them the
// constants that look alike: plain classes through an alias or auto, a
// template that only takes a class with a mutable member as its argument,
// and a plain class that shares its name with one holding a mutable member.
#include "vd/lib/holders.h"

#include <functional>
#include <memory>
#include <string>

namespace fixture {

template <class T>
struct Handlers {
    std::string name;
    int (*handle)(const T&) = nullptr;
};

namespace plain {
struct Memo {
    std::string text;
};
const Memo kPlainMemo{std::string(40, 'm')};
} // namespace plain

using Recall = Memo;
typedef Registry Ledger;
using Caption = Label;

const std::unique_ptr<Label> kLabel = std::make_unique<Label>(); // FAULT
const std::shared_ptr<int> kCounter = std::make_shared<int>(0); // FAULT
const auto kBump = [counter = std::make_shared<int>(0)] { return ++*counter; }; // FAULT
const std::function<int()> kNext = [count = std::make_shared<int>(0)] { return ++*count; }; // FAULT
const Recall kRecalled{}; // FAULT
const auto kMemo = Memo{}; // FAULT
const Ledger kLedger{}; // FAULT
const Caption kCaption{std::string(40, 'c')};
const auto kTitle = Label{std::string(40, 't')};
const Handlers<Memo> kHandlers{std::string(40, 'h'), [](const Memo& memo) { return memo.count(); }};

int heldBehindConst()
{
    static const std::unique_ptr<Label> label = std::make_unique<Label>(); // FAULT
    label->text += kLabel->text + kHeaderLabel->text;
    const auto sizes = kCaption.text.size() + kTitle.text.size() + label->text.size() + plain::kPlainMemo.text.size();
    return ++*kCounter + kBump() + kNext() + kRecalled.count() + kMemo.count() + kLedger.add()
         + kHandlers.handle(kMemo) + static_cast<int>(sizes);
}

} // namespace fixture
