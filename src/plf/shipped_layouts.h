#pragma once
// The P6 layouts that enter the data folder without the user importing them:
// the ".plf" layouts the program ships and the custom layouts an earlier
// version kept. Each is converted once into a layout XML file, with an
// untouched copy in "Layouts/ORG/", and taken out of the context again: the
// context loads the written files afterwards like any other.
//
// Threads: UI thread only.

class DocumentContext;

namespace primavera::plf {

// The earlier version's custom layouts already converted: their file names,
// one a line, in the data folder's "Layouts/" under this name. The earlier
// version's own folder is never changed, so this record is what keeps a
// layout from being converted again under a further name.
inline constexpr const wchar_t* kEarlierLayoutsRecord = L"Layouts/EarlierLayouts.txt";

// By the lists PrepareLayoutFolders made (file_name_lists.h), as they are
// when the pass starts:
// - every shipped P6 layout whose name (without extension) no default layout
//   has is written to "Layouts/DEFAULT/" and "Layouts/ORG/" under its file
//   name with ".xml", keeping the name it has inside;
// - every earlier-version custom layout the record does not hold is written
//   to "Layouts/CUSTOM/" and "Layouts/ORG/", named after its file; while
//   that file name is listed among the default or custom layouts, was
//   written earlier in the same pass, or is a file in either folder, "1"
//   goes before ".xml" (Tower.xml taken: Tower1.xml, then Tower11.xml), so
//   no file is overwritten. A custom layout of the same name is the user's
//   own, not this one converted before: the record is what keeps a layout
//   from coming in twice. A layout is recorded once its file is written.
// Files that cannot be read are passed over and named among the context's
// file problems with the reason. Nothing without a document.
void ImportShippedLayouts(DocumentContext& context);

}  // namespace primavera::plf
