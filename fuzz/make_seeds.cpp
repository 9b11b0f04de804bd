// Writes the fuzzer's seed files into the directory given: the sample part in each container, byte order and layout.
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/part_builder.h"

namespace {

// Everything the tables can hold: a class tree with sub-objects, a class-table trailer and "opt_att", attribute
// tables, external references, every object-model kind and linked Parasolid sections.
vornug::test::PartBuilder RichPart() {
  using namespace vornug::test;
  PartBuilder part = SamplePart();
  auto& rm = part.Section(kRecordManager);
  rm.Class("UGS::OM::SubObject").Parent("UGS::OM::MethodicObject");
  rm.Class("UGS::RM_record_area").Parent("UGS::OM::SubObject");  // sub-objects have no objects of their own
  rm.Class("UGS::OM::MethodicObject").Parent("-");
  rm.Class("UGS::ES_part_attribute", {Record().Text("name").Link(1)}).Attributes({"a", "b"}, {"NX_Material", ""});
  rm.Trailer({"m_reuseManagers"}).OptAtt().External(ExternalReference{.type = 5, .id = 12});
  part.Section(kEss).Class("UGS::ESS_thing", {Record().Double(0.5)});
  part.Section(kKf).Class("UGS::KF_rule", {Record().Text("rule")});
  part.Section(kOccurrence).Class("UGS::OCC_part_occurrence", {Record().Link(-1), Record().Link(0)});
  part.Generic(GenericSection{.id = 9, .type = 16, .parasolid = {}, .entityIds = {7}, .linkedSection = 7});
  return part;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vornug::test;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  struct Seed {
    const char* name;
    Container container;
    ByteOrder order;
    int raw;
    bool compressed;
  };
  const Seed seeds[] = {
      {"splmsstr-v65-compressed", Container::Splmsstr, ByteOrder::Windows, 65, true},
      {"splmsstr-v68-plain", Container::Splmsstr, ByteOrder::Windows, 68, false},
      {"splmsstr-v54-unix", Container::Splmsstr, ByteOrder::Unix, 54, true},
      {"bare-v47-plain", Container::Bare, ByteOrder::Windows, 47, false},
      {"bare-v50-unix", Container::Bare, ByteOrder::Unix, 50, false},
      {"bare-v51-compressed", Container::Bare, ByteOrder::Windows, 51, true},
      {"bare-v55", Container::Bare, ByteOrder::Windows, 55, true},
      {"ole-v52-compressed", Container::Ole, ByteOrder::Windows, 52, true},
  };
  for (const auto& s : seeds) {
    for (const bool rich : {false, true}) {
      PartBuilder part = rich ? RichPart() : SamplePart();
      part.Container(s.container).Order(s.order).RawVersion(s.raw).Compressed(s.compressed);
      part.WriteTo(dir / (std::string(s.name) + (rich ? "-rich.prt" : ".prt")));
    }
  }
  return 0;
}
