// libFuzzer target for the exchange file reader. Whatever the input, the
// reader must refuse it cleanly or read it; what it reads must write out and
// read back to the same text.
#include "store/ExpressEntity.h"
#include "store/QelStepData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The shipped dictionary, so the target runs without the source tree.
constexpr std::string_view dictionary = R"exp(SCHEMA Express_data_shema;

ENTITY qel_point;
  x : INTEGER;
  y : INTEGER;
END_ENTITY;

ENTITY qel_font;
  name : STRING;
  height : INTEGER;
  weight : INTEGER;
  italic : INTEGER;
  char_set : INTEGER;
  font_size : OPTIONAL INTEGER;
END_ENTITY;

ENTITY g_complex_type;
  id : INTEGER;
  comp_list : LIST [0:?] OF STRING;
END_ENTITY;

ENTITY g_global_options;
  page_high : INTEGER;
  page_width : INTEGER;
  page_rows : INTEGER;
  page_cols : INTEGER;
  max_eid : INTEGER;
  shema_name : STRING;
  shema_ver : INTEGER;
  default_dict_path : STRING;
  default_font : LIST [0:?] OF qel_font;
  qel_group : LIST [0:?] OF STRING;
  obj_width : LIST [0:?] OF INTEGER;
  obj_color : LIST [0:?] OF INTEGER;
  txt_color : LIST [0:?] OF INTEGER;
  cmplx_dict : LIST [0:?] OF g_complex_type;
END_ENTITY;

ENTITY g_block
  ABSTRACT SUPERTYPE OF (ONEOF (g_simple, g_composit, g_type));
  point : qel_point;
  size : qel_point;
  color : LIST [0:?] OF INTEGER;
END_ENTITY;

ENTITY g_simple
  SUBTYPE OF (g_block);
  type : INTEGER;
END_ENTITY;

ENTITY g_composit
  SUBTYPE OF (g_block);
  ref_to : OPTIONAL g_composit;
  refs_from : OPTIONAL LIST [0:?] OF g_composit;
END_ENTITY;

ENTITY g_type
  SUPERTYPE OF (ONEOF (g_select_or_enum, g_note, g_entity))
  SUBTYPE OF (g_block);
  name : STRING;
END_ENTITY;

ENTITY g_select_or_enum
  SUBTYPE OF (g_type);
  type : INTEGER;
  enum_list : OPTIONAL LIST [0:?] OF STRING;
END_ENTITY;

ENTITY g_note
  SUBTYPE OF (g_type);
  note_font : qel_font;
END_ENTITY;

ENTITY g_entity
  SUBTYPE OF (g_type);
  description : STRING;
  api_var : STRING;
  prefix : STRING;
  group : STRING;
  id : INTEGER;
  normal_max : INTEGER;
  inherit_max : INTEGER;
  abstract : INTEGER;
END_ENTITY;

ENTITY g_connector
  ABSTRACT SUPERTYPE OF (ONEOF (g_normal, g_inherit));
  points : LIST [0:?] OF qel_point;
  color : LIST [0:?] OF INTEGER;
  start_rect : g_block;
  end_rect : g_block;
END_ENTITY;

ENTITY g_normal
  SUBTYPE OF (g_connector);
  name : STRING;
  description : STRING;
  api_var : STRING;
  id : INTEGER;
  aggr_type : INTEGER;
  aggr_opt : INTEGER;
  bound_low : INTEGER;
  bound_hi : INTEGER;
  is_der_on : BOOLEAN;
  der_string : STRING;
  is_name_on : INTEGER;
  is_aggr : INTEGER;
  optional_rel : INTEGER;
  unique : INTEGER;
  label_offset : qel_point;
  is_bound_on : BOOLEAN;
  my_pos : INTEGER;
END_ENTITY;

ENTITY g_inherit
  SUBTYPE OF (g_connector);
  normal : INTEGER;
  parent : OPTIONAL g_inherit;
  start_point_index : OPTIONAL INTEGER;
END_ENTITY;

END_SCHEMA;
)exp";

// Returns the text from the data section on, leaving the header out of the comparison. The view
// points into the string passed in, so a temporary argument lasts only to the end of the full
// expression, which is enough for the comparison below. Without the marker, substr throws
// std::out_of_range and the run ends as a crash.
std::string_view DataSection(const std::string &text)
{
    return std::string_view(text).substr(text.find("\nDATA;\n"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // One store serves all runs, so the dictionary is parsed only once. It is never deleted; the
    // static pointer keeps it reachable, so a leak checker does not count it as lost.
    static CqelStepData *store = [] {
        auto *created = new CqelStepData;
        if (!created->LoadDictionaryText(dictionary))
            std::abort();
        return created;
    }();
    // A view of libFuzzer's own buffer, which has no terminating zero, so the reader has to go by
    // the length.
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    if (!store->LoadFromText(input))
        return 0;
    // Every value that was read can be got back.
    for (const char *root :
         {"qel_point", "qel_font", "g_complex_type", "g_global_options", "g_block", "g_connector"}) {
        // The roots above cover the whole dictionary: every other entity is a subtype of g_block
        // or g_connector, as g_entity is by way of g_type.
        CqelAggr extent;
        store->GetEntityExtentBN(root, extent);
        for (int i = 0; i < extent.GetSize(); ++i) {
            CqelInstance *instance = extent[i].GetInstance();
            // Goes by the attributes of the instance's actual type, which may be a subtype of the
            // root. The result of the call is not checked, since an optional attribute can be
            // unset; the point is that the lookup itself survives.
            for (const ExpressAttribute &attribute : instance->GetType().attributes) {
                CqelValue value;
                store->GetAttrBN(instance, attribute.name, value);
            }
        }
    }
    const std::string written = store->SaveToText("fuzz.qelb");
    CqelStepData again;
    // The order matters: the new store needs the dictionary before it can read the text. Nothing
    // may be skipped this time, because the text comes from the writer and not from the fuzzer.
    if (!again.LoadDictionaryText(dictionary) || !again.LoadFromText(written) || again.SkippedCount() != 0)
        std::abort();
    // Compares two written texts, not the text with the input, which may be laid out differently
    // or hold instances that were skipped. Once written, the data must come out the same after
    // another read and write.
    if (DataSection(again.SaveToText("fuzz.qelb")) != DataSection(written))
        std::abort();
    return 0;
}
