// The sections a component file needs, extracted for the processer that loads the component. The step belongs to
// the data reader but asks the document for its processer, so it lives with the documents.

#include "file/parasolid_sections.h"
#include "vornug/document/document.h"
#include "vornug/document/processer.h"
#include "vornug/reader/data_reader.h"

VORNResult VORNUgDataReader::SaveAllGenericDataToFile(VORNUgDocument* document) {
  if (!document) return kVORNNoProcesser;
  const std::shared_ptr<VORNUgProcesser>& processer = document->GetUgProcesser();
  if (!processer || !processer->IsProcesserInitialized()) return kVORNFailure;
  // A "Parasolid" section is also extracted when an assembly cut touches its body.
  vornug::ExtractSectionsOfComponent(GetParasolidSource(), *parasolid_files_,
                                     [this](int body) { return IsBodyAMemberOfAssemblyCut(body); });
  return kVORNSuccess;
}
