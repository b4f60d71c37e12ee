/*
 * Implements the ownership side of an undo record: its line records are deep-copied and freed with
 * it, while the box or line is only pointed to.
 */
#include "model/ObjectInfo.h"

CObjectInfo::LineRecords::LineRecords(const LineRecords &other) : vector()
{
    reserve(other.size());
    for (const auto &record : other)
        push_back(std::make_unique<CConPoints>(*record));
}

CObjectInfo::LineRecords &CObjectInfo::LineRecords::operator=(const LineRecords &other)
{
    // Copies into a temporary, then move-assigns it, so the old records stay until the copy is
    // complete.
    if (this != &other)
        *this = LineRecords(other);
    return *this;
}

CObjectInfo::~CObjectInfo() = default;

CConPoints &CObjectInfo::AddLineRecord(CConnector *line)
{
    auto &record = line_records.emplace_back(std::make_unique<CConPoints>());
    record->line = line;
    return *record;
}

CBaseRect *CObjectInfo::Box() const
{
    auto *box = std::get_if<CBaseRect *>(&object);
    return box ? *box : nullptr;
}

CConnector *CObjectInfo::Line() const
{
    auto *line = std::get_if<CConnector *>(&object);
    return line ? *line : nullptr;
}
