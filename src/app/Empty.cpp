// Placeholder object file for a layer folder that has no sources yet.
