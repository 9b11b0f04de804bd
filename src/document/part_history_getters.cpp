// What the document hands out of the part history besides its features.

#include "vornug/document/document_contents.h"
#include "vornug/reader/data_reader.h"

VORNResult VORNUgDocumentContents::GetExpressionNameValueMap(VORNHashMap<VORNString, double>& values) {
  const VORNUgDataReader* reader = GetReader();
  return reader ? reader->GetExpressionNameValueMap(values) : kVORNFailure;
}
