#include "common/core/MainState.h"

#include "platform/core/Db.h"

namespace common {

MainState::MainState(QObject *parent) : QObject(parent) {}

void MainState::setChoclass(int v)
{
    if (m_choclass == v)
        return;
    m_choclass = v;
    emit countersChanged();
}

void MainState::setChonum(int v)
{
    if (m_chonum == v)
        return;
    m_chonum = v;
    emit countersChanged();
}

void MainState::stopFill()
{
    if (catrs)
        catrs->moveLast();
}

void MainState::setDetail(Detail d, const QString &caption, const QString &tooltip)
{
    DetailCaption &slot = m_details[size_t(d)];
    const DetailCaption next{caption, tooltip};
    if (slot == next)
        return;
    slot = next;
    emit detailChanged(d);
}

} // namespace common
