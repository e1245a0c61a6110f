/*
 * Offers one read's snapshot to COM callers. The dispatch table leads from a member's name or
 * number to a getter, which turns the Qt value into its COM form. A failed read's exception is
 * turned into an error result, so that it does not cross the COM boundary.
 */
#include "dravent/AsyncPropertyObject.h"

#include "dravent/PictureObject.h"

#include <QImage>

#include <algorithm>
#include <limits>
#include <utility>

using namespace platform::com;

namespace dravent {

namespace {

const QString errorSource = QStringLiteral("Dravent");

// Byte counts travel as 32-bit numbers.
LONG toLong(qint64 count)
{
    // Larger counts stop at 2,147,483,647: a file of 3,221,225,472 bytes gives that number instead
    // of wrapping to a negative one.
    return static_cast<LONG>(std::min<qint64>(count, std::numeric_limits<LONG>::max()));
}

Variant variantOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return Variant(value.toString());
    case QMetaType::QByteArray:
        return Variant::fromBytes(value.toByteArray());
    case QMetaType::QImage: {
        ComPtr<PictureObject> picture = makeObject<PictureObject>(value.value<QImage>());
        return Variant(static_cast<IDispatch*>(picture.get()));
    }
    default:
        // A progress notification's value is an invalid QVariant and ends up here.
        return Variant();
    }
}

} // namespace

AsyncPropertyObject::AsyncPropertyObject(AsyncPropertyPtr property)
    : m_property(std::move(property))
{
}

const DispatchTable<AsyncPropertyObject>& AsyncPropertyObject::dispatchTable()
{
    // Built on the first call and shared by all objects. A caller may hold on to a member's
    // number, so a new member needs an unused one.
    static const DispatchTable<AsyncPropertyObject> table{
        {u"Value", DISPID_VALUE, propertyGet(&AsyncPropertyObject::get_Value)},
        {u"Target", 1, propertyGet([](AsyncPropertyObject& self, BSTR* target) {
             *target = toBstr(self.m_property->Target());
             return S_OK;
         })},
        {u"PropertyName", 2, propertyGet([](AsyncPropertyObject& self, BSTR* name) {
             *name = toBstr(self.m_property->PropertyName());
             return S_OK;
         })},
        {u"BytesRead", 3, propertyGet([](AsyncPropertyObject& self, LONG* count) {
             *count = toLong(self.m_property->BytesRead());
             return S_OK;
         })},
        {u"BytesMax", 4, propertyGet([](AsyncPropertyObject& self, LONG* count) {
             *count = toLong(self.m_property->BytesMax());
             return S_OK;
         })},
    };
    return table;
}

HRESULT AsyncPropertyObject::get_Value(VARIANT* value)
{
    try {
        Variant result = variantOf(m_property->Value());
        // VariantCopy clears its destination first, so `value` must already be an initialized
        // variant. The caller gets its own copy, since `result` ends with this block.
        return VariantCopy(value, result.get());
    } catch (const TransferError& error) {
        return reportError(error.description(), errorSource, GUID_NULL, error.code());
    }
}

} // namespace dravent
