// What is wrong with a field is said beside it, in the element its
// aria-describedby names, and the field is marked invalid; an empty text
// clears both.
export function showMessage(message, fields, text) {
  message.textContent = text;
  for (const field of fields) {
    if (text) {
      field.setAttribute('aria-invalid', 'true');
    } else {
      field.removeAttribute('aria-invalid');
    }
  }
}
