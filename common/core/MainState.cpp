/*
 * Guards the shared state with setters that return early when nothing changes, so their signals
 * mark real changes only. A detail is announced in two steps: detailChanged goes out at once,
 * while detailsSettled waits as long as a DetailBatch is open. blankPanel() builds on this to
 * reset the whole panel with at most one settling.
 */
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

void MainState::setChonum(double v)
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
    // Caption and tooltip are compared together, so a new tooltip alone also signals.
    if (slot == next)
        return;
    slot = next;
    emit detailChanged(d);
    if (m_detailBatches > 0)
        m_detailsUnsettled = true;
    else
        emit detailsSettled();
}

MainState::DetailBatch::~DetailBatch()
{
    // With two batches open, the end of the inner one leaves the count at 1 and returns. A batch
    // that only repeated old values ends without a signal.
    if (--m_state.m_detailBatches > 0 || !m_state.m_detailsUnsettled)
        return;
    // Cleared before the signal, so that a slot which opens a batch of its own starts from a
    // settled state.
    m_state.m_detailsUnsettled = false;
    emit m_state.detailsSettled();
}

void MainState::setLabel2Tip(const QString &tip)
{
    if (m_label2Tip == tip)
        return;
    m_label2Tip = tip;
    emit panelChanged();
}

void MainState::setLabel14(const QString &text)
{
    if (m_label14 == text)
        return;
    m_label14 = text;
    emit panelChanged();
}

void MainState::setStarMask(const StarMask &mask)
{
    if (m_starMask == mask)
        return;
    m_starMask = mask;
    emit panelChanged();
}

void MainState::setPanelButtons(PanelButtons b)
{
    if (b == PanelButtons::Layout)
        return;
    const std::optional<bool> remove = b == PanelButtons::TimetableList;
    const std::optional<bool> favouriteRemove = b == PanelButtons::Favourites;
    // An optional that is still empty differs from false, so the first selection signals even when
    // both values are false, as for SearchList.
    if (m_removeShown == remove && m_favouriteRemoveShown == favouriteRemove)
        return;
    m_removeShown = remove;
    m_favouriteRemoveShown = favouriteRemove;
    emit panelChanged();
}

void MainState::showRemove(bool on)
{
    if (m_removeShown == on)
        return;
    m_removeShown = on;
    emit panelChanged();
}

void MainState::showFavouriteRemove(bool on)
{
    if (m_favouriteRemoveShown == on)
        return;
    m_favouriteRemoveShown = on;
    emit panelChanged();
}

void MainState::blankPanel()
{
    {
        // The inner scope ends the batch before panelBlanked is emitted; without it detailsSettled
        // would come last.
        const DetailBatch batch(*this);
        const QString blank = QStringLiteral(" ");
        setDetail(Detail::labelnum, blank, blank);
        setStarMask(kNoStars);
        setDetail(Detail::Labelsubnum, blank, blank);
        setLabel2Tip(blank);
        for (Detail d : {Detail::Labelname, Detail::Labelprof, Detail::Labelhak, Detail::Labeltimex,
                         Detail::Labelwhere, Detail::Labeljungwon})
            setDetail(d, blank, blank);
        setDetail(Detail::labelbigo2, QString());
        setLabel14(QString());
    }
    emit panelBlanked();
}

bool MainState::panelIsBlank() const
{
    // The single blank is what blankPanel() writes; the empty text is the state before any detail
    // has been set.
    const QString &num = detail(Detail::labelnum).caption;
    return num.isEmpty() || num == QLatin1String(" ");
}

} // namespace common
