// Layered hills under a sky, with a river winding through the lowest valley.
float hill(float x, float height, float phase)
{
    return height + 0.05 * sin(6.0 * x + phase) + 0.025 * sin(17.0 * x + 2.0 * phase);
}

vec4 mainImage(vec2 pos, vec2 size)
{
    vec2 uv = pos / size;
    float t = environment.time;
    float y = 1.0 - uv.y;
    vec3 colour = mix(vec3(0.95, 0.75, 0.5), vec3(0.35, 0.55, 0.85), y);
    if (y < hill(uv.x, 0.55, 0.3)) colour = vec3(0.3, 0.45, 0.35);
    if (y < hill(uv.x, 0.42, 2.1)) colour = vec3(0.22, 0.38, 0.25);
    float river = 0.18 + 0.06 * sin(5.0 * uv.x + 0.5 * t);
    if (y < 0.3) colour = abs(y - river) < 0.03 ? vec3(0.25, 0.5, 0.8) : vec3(0.16, 0.3, 0.18);
    return vec4(colour, 1.0);
}
