// Anchors the app library; the app components are added beside it.
