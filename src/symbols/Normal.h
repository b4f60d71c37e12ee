#pragma once

#include "model/Connector.h"

#include <string>

class CVorlinDoc;

// Aggregate kinds, the values of aggr_type.
constexpr int AGGR_ARRAY = 0;
constexpr int AGGR_BAG = 1;
constexpr int AGGR_LIST = 2;
constexpr int AGGR_SET = 3;

// The EXPRESS-G attribute relationship: a line from the box that owns the
// attribute to the box of its domain, ending in an open circle. The label
// shows the name, the aggregate kind with its bounds and the identifier.
class CNormal : public CConnector
{
public:
    // Letters of the aggregate kinds, indexed by aggr_type.
    static constexpr char aggr_letters[] = "ABLS";

    CNormal(CVorlinView *view, bool optional);

    void MoveLabel(int dx, int dy) override;
    void PlaceLabel(CPoint offset) override;
    bool Draw(Surface &surface) override;
    bool EditProperties() override;

    // The label as drawn: "(DER) ", the name part, the aggregate part
    // " S[1:?]" and the identifier, by the line's flags and the display options.
    std::string LabelText() const;

    std::string description;
    std::string api_var;
    int label_moved = 0; // 0: the label follows the first segment at every draw
    CVorlinDoc *doc = nullptr;
    int aggr_type = AGGR_SET;
    int bound_low = 0;
    int bound_hi = 10;
    bool optional_rel = false;
    bool aggr_opt = false;
    bool unique = false;
    bool is_bound_on = false;
    bool is_aggr = true; // inverted: true means a plain attribute, not an aggregate
    bool is_name_on = true;
    bool is_der_on = false;
    std::string der_string;
};
