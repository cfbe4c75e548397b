/*
 * Draws bounded integers from a securely seeded generator; a non-positive bound yields 0.
 */
#include "platform/random_source.h"

namespace ostrel::platform {

void SystemRandom::restart()
{
    m_generator = QRandomGenerator::securelySeeded();
}

int SystemRandom::bounded(int bound)
{
    return bound > 0 ? int(m_generator.bounded(quint32(bound))) : 0;
}

} // namespace ostrel::platform
