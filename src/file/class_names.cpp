#include "file/class_names.h"

namespace vornug {

namespace {

VORNString Prefixed(const char* bare, int version) {
  return version >= 25 ? VORNString("UGS::") + VORNString(bare) : VORNString(bare);
}

}  // namespace

VORNString ClassNameOf(Kind kind, int version) {
  switch (kind) {
    case Kind::ColorTable: return Prefixed("COLOR_table", version);
    case Kind::CmList: return Prefixed("CM_LIST", version);
    case Kind::UGSSubObject: return "UGS::OM::SubObject";
    case Kind::OneLinkRecordArea: return Prefixed("RM_one_link_record_area", version);
    case Kind::OccInstance: return Prefixed("OCC_instance", version);
    case Kind::RmEntity: return Prefixed("RM_entity", version);
    default: return {};
  }
}

void KindsNamed(const VORNString& name, int version, std::vector<Kind>& out) {
  out.clear();
  if (name.IsEmpty()) return;
  for (auto k = static_cast<std::uint16_t>(Kind::None) + 1; k < static_cast<std::uint16_t>(Kind::Count); ++k) {
    if (ClassNameOf(static_cast<Kind>(k), version) == name) out.push_back(static_cast<Kind>(k));
  }
}

}  // namespace vornug
