/*
 * Keeps a copy of the service pointers on the QML engine as a named child, where of() finds it;
 * the copy dies with the engine, the services do not.
 */
#include "core/services.h"

#include <QObject>
#include <QQmlEngine>

namespace ostrel {

namespace {

// Carries the services on the engine, as a child object it deletes with itself.
class Attachment : public QObject
{
public:
    Attachment(const Services &given, QObject *engine) : QObject(engine), services(given)
    {
        setObjectName(QString::fromLatin1(kName));
    }
    // The lookup rests on this name: without Q_OBJECT the class shares QObject's meta-object, so
    // the type alone would match other children too.
    static constexpr const char *kName = "ostrelServices";
    const Services services;
};

} // namespace

void Services::attachTo(QQmlEngine &engine) const
{
    // findChild() returns a single match, so the earlier attachment has to go before the new one
    // is made; references of() gave out from it end here.
    if (auto *earlier = engine.findChild<Attachment *>(QString::fromLatin1(Attachment::kName), Qt::FindDirectChildrenOnly))
        delete earlier;
    new Attachment(*this, &engine);
}

const Services &Services::of(const QQmlEngine *engine)
{
    const auto *attachment = engine ? engine->findChild<Attachment *>(QString::fromLatin1(Attachment::kName),
                                                                       Qt::FindDirectChildrenOnly)
                                    : nullptr;
    if (!attachment)
        qFatal("No services are attached to this QML engine: the composition root attaches them before it loads QML");
    return attachment->services;
}

const Services &Services::of(const QObject *qmlObject)
{
    return of(qmlEngine(qmlObject));
}

} // namespace ostrel
