#include "dormant/core/AreaGate.h"

#include "dormant/core/Requests.h"

namespace dormant {

int areaBoxOf(const QString &group, AreaGate gate)
{
    // The readers' tables are the fetchers' college list of their kind and the liberal arts.
    const int box = gateBox(gate == AreaGate::Sections ? GateList::CollegesA : GateList::CollegesB, group);
    return box >= 0 ? box : gateBox(GateList::LiberalArts, group);
}

} // namespace dormant
