// Lets a layer library build while its folder has no sources yet.
