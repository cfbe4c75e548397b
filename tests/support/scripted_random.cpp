/*
 * Serves scripted draws in a cycle, with m_taken as both the position in the list and the
 * published count.
 */
#include "scripted_random.h"

namespace ostrel::testing {

void ScriptedRandom::restart()
{
    m_taken = 0;
    emit takenChanged();
}

int ScriptedRandom::bounded(int bound)
{
    if (bound <= 0)
        return 0;
    const int draw = m_draws.isEmpty() ? 0 : m_draws.at(m_taken % m_draws.size());
    ++m_taken;
    emit takenChanged();
    // A negative draw still lands in range: -1 with bound 5 gives -1, then 4.
    return ((draw % bound) + bound) % bound;
}

void ScriptedRandom::setDraws(const QList<int> &draws)
{
    if (draws == m_draws)
        return;
    m_draws = draws;
    emit drawsChanged();
}

} // namespace ostrel::testing
