// Stands in for a library's sources while its folder is still empty, so the target exists.
