#version 330 core
// Brightness and blend amount are already in the vertex colour.
in vec4 vertexColor;
out vec4 fragColor;
void main() { fragColor = vertexColor; }
