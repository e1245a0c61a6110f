// The toolkit's constants and the tables its headers make for our types.
#include <QString>
#include <QVariant>

namespace fixture {

struct Frame {
    int width = 0;
};

const QString kFormName = QStringLiteral("frmTitles");

} // namespace fixture

Q_DECLARE_METATYPE(fixture::Frame)

namespace fixture {

QVariant frameValue()
{
    return QVariant::fromValue(Frame{4});
}

} // namespace fixture
