#pragma once

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/geometry/transform.h"
#include "vornug/assembly/occurrence.h"
#include "vornug/export.h"

// One component instance as an assembly's occurrence section lists it: the file it places, where, with which
// reference set, and the occurrence whose live properties it reports once it has one.
class VORNUG_API VORNUgAssemblyComponent : public VORNReferenceCount {
 public:
  VORNUgAssemblyComponent() = default;
  VORNUgAssemblyComponent(const VORNUgOccPartOccurenceHandle& occurrence, const VORNString& name,
                          const VORNFilePath& path, const VORNMorph3D& transformation,
                          const VORNString& referenceSetName, bool flag);
  VORNUgAssemblyComponent(int id, const VORNMorph3D& transformation, const VORNString& referenceSetName,
                          bool suppressed);
  VORNUgAssemblyComponent(const VORNUgAssemblyComponent& other) = default;

  const char* GetName() const override { return "VORNUgAssemblyComponent"; }

  // The instance id of the occurrence section (its record-manager id).
  int GetId() const { return id_; }
  using VORNReferenceCount::GetName;
  // The file name of the component's part file. Always 0.
  VORNResult GetName(VORNString& name) const {
    name = name_;
    return kVORNSuccess;
  }
  const VORNString& FileName() const { return name_; }
  void SetName(const VORNString& name) { name_ = name; }
  // The folder the file was stored in, as the assembly wrote it.
  const VORNFilePath& GetPath() const { return path_; }
  void SetPath(const VORNFilePath& path) { path_ = path; }
  // The placement in the parent, translation in metres.
  const VORNMorph3D& GetTransformation() const { return transformation_; }
  const VORNUgOccPartOccurenceHandle& GetPartOccurence() const { return occurrence_; }
  // The component file as found (its canonical path), by which the document knows its reader and what its passes
  // filed; empty until it was found.
  const VORNFilePath& GetStoragePath() const { return storagePath_; }
  void SetStoragePath(const VORNFilePath& path) { storagePath_ = path; }
  void SetPartOccurence(const VORNUgOccPartOccurenceHandle& occurrence) { occurrence_ = occurrence; }

  // From the occurrence while it is valid, else the stored value or the fixed answer.
  VORNString GetReferenceSetName() const;
  int GetLayerNumber() const;
  const double* GetRGB() const;
  int GetTransparency() const;
  bool IsBlanked() const;
  bool IsChildInstancesLayerDiffernt(const int& layer) const;
  bool IsComponentEntitiesHaveDifferentLayer(const int& layer) const;
  VORNDynamicArray<VORNUgUserPropertiesHandle> GetUserProperties() const;

  // Suppressed by its flag, or by the reference set "Empty".
  bool IsSuppressed() const;
  void SetSuppressed(int suppressed) { suppressed_ = suppressed != 0; }

  // The argument is not used: the PID is the name, "_" and the id; the PNAME the id.
  void SetPID(VORNString&);
  void SetPNAME(VORNString&);
  const VORNString& GetPID() const { return pid_; }
  const VORNString& GetPNAME() const { return pname_; }
  const VORNString& GetCADUUID() const { return cadUuid_; }
  void SetCADUUID(const VORNString& id) { cadUuid_ = id; }

 private:
  VORNUgOccPartOccurenceHandle occurrence_;
  VORNMorph3D transformation_;
  VORNString name_;
  VORNFilePath path_;
  VORNFilePath storagePath_;
  VORNString referenceSetName_;
  bool suppressed_ = false;
  int id_ = -1;
  VORNString pid_, pname_, cadUuid_;
};
