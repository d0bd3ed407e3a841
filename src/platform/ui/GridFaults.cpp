/*
 * Holds one program-wide fault handler. reportGridFault hands each fault to it when one is set,
 * and otherwise logs the fault unquoted through qWarning.
 */
#include "platform/ui/GridFaults.h"

#include <QDebug>

namespace ui {

namespace {
std::function<void(const QString &)> &handler()
{
    static std::function<void(const QString &)> h;
    return h;
}
} // namespace

void setGridFaultHandler(std::function<void(const QString &fault)> h)
{
    handler() = std::move(h);
}

void reportGridFault(const QString &fault)
{
    if (handler())
        handler()(fault);
    else
        qWarning().noquote() << fault;
}

} // namespace ui
