#version 330 core
// Mesh vertices to clip space, one instance per drawing. Vertices marked
// with a stretch weight of 1 move by the instance's stretch vector (the far
// end of a capsule or a line); normals go to view space for the light.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in float stretchWeight;
layout(location = 4) in vec4 model0;
layout(location = 5) in vec4 model1;
layout(location = 6) in vec4 model2;
layout(location = 7) in vec4 model3;
layout(location = 8) in vec3 normal0;
layout(location = 9) in vec3 normal1;
layout(location = 10) in vec3 normal2;
layout(location = 11) in vec3 stretch;
layout(location = 12) in vec4 diffuse;
layout(location = 13) in vec4 specular;
layout(location = 14) in float flags;
uniform mat4 viewProjection;
uniform mat4 view;
out vec3 viewPosition;
out vec3 viewNormal;
out vec2 imageCoord;
out vec4 diffuseColor;
out vec4 specularColor;
flat out int drawFlags;
void main() {
  vec4 world = mat4(model0, model1, model2, model3) * vec4(position, 1.0);
  world.xyz += stretch * stretchWeight;
  gl_Position = viewProjection * world;
  viewPosition = (view * world).xyz;
  viewNormal = mat3(view) * (mat3(normal0, normal1, normal2) * normal);
  imageCoord = texCoord;
  diffuseColor = diffuse;
  specularColor = specular;
  drawFlags = int(flags + 0.5);
}
