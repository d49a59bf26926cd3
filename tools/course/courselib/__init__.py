"""Course generator: builds the application folder, the embedded atlases and the server tree."""
