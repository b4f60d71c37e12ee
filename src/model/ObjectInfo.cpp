#include "model/ObjectInfo.h"

CObjectInfo::CObjectInfo(const CObjectInfo &other)
    : obj_kind(other.obj_kind), action(other.action), old_rect(other.old_rect), old_name(other.old_name),
      group_size(other.group_size), old_abstract(other.old_abstract), old_description(other.old_description),
      old_api_var(other.old_api_var), old_prefix(other.old_prefix), old_group(other.old_group),
      old_type(other.old_type), old_items(other.old_items), old_select(other.old_select),
      old_ref_to(other.old_ref_to), old_aggr_type(other.old_aggr_type), old_bound_low(other.old_bound_low),
      old_bound_hi(other.old_bound_hi), old_optional_rel(other.old_optional_rel),
      old_aggr_opt(other.old_aggr_opt), old_unique(other.old_unique), old_is_bound_on(other.old_is_bound_on),
      old_is_aggr(other.old_is_aggr), old_is_name_on(other.old_is_name_on),
      old_is_der_on(other.old_is_der_on), old_der_string(other.old_der_string), node_x(other.node_x),
      node_y(other.node_y), node_index(other.node_index), old_points(other.old_points), object(other.object),
      old_obj_color(other.old_obj_color), old_txt_color(other.old_txt_color), old_id(other.old_id)
{
    line_records.reserve(other.line_records.size());
    for (const auto &record : other.line_records)
        line_records.push_back(std::make_unique<CConPoints>(*record));
}

CObjectInfo &CObjectInfo::operator=(const CObjectInfo &other)
{
    if (this != &other)
        *this = CObjectInfo(other);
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
