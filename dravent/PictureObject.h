// The picture that a picture read gives as its value: an object with the
// picture's width and height in pixels.
#pragma once

#include "platform/com/dispatch_object.h"

#include <QImage>

namespace dravent {

class PictureObject final : public platform::com::DispatchObject<PictureObject, platform::com::IDispatch> {
public:
    explicit PictureObject(QImage picture);

    static const platform::com::DispatchTable<PictureObject>& dispatchTable();

    const QImage& picture() const { return m_picture; }

private:
    QImage m_picture;
};

} // namespace dravent
