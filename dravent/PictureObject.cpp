/*
 * Holds a picture and answers COM calls for its size in pixels, through one dispatch table shared
 * by all objects.
 */
#include "dravent/PictureObject.h"

#include <utility>

using namespace platform::com;

namespace dravent {

PictureObject::PictureObject(QImage picture)
    : m_picture(std::move(picture))
{
}

const DispatchTable<PictureObject>& PictureObject::dispatchTable()
{
    // A null picture gives 0 for both members, with S_OK.
    static const DispatchTable<PictureObject> table{
        {u"Width", 1, propertyGet([](PictureObject& self, LONG* width) {
             *width = self.m_picture.width();
             return S_OK;
         })},
        {u"Height", 2, propertyGet([](PictureObject& self, LONG* height) {
             *height = self.m_picture.height();
             return S_OK;
         })},
    };
    return table;
}

} // namespace dravent
