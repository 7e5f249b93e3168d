// Placeholder translation unit for targets made only of other libraries.
