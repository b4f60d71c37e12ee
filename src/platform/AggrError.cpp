/*
 * Tells the person that a pointer list could not grow.
 */
#include "platform/AggrError.h"

#include "platform/UserInterface.h"

#include <cstdio>

void ReportAggrGrowthFailure(const std::string &reason, int size, int max_size)
{
    char text[512];
    // The text is cut at 511 bytes, so a very long reason can push out the numbers.
    std::snprintf(text, sizeof text,
                  "Ошибка при выделении памяти в CqelTAggr<...>::SetSize: %s\r\n Size: %i  max_size: %i",
                  reason.c_str(), size, max_size);
    AppUserInterface().MessageBox(text, MB_OK | MB_ICONSTOP);
}
